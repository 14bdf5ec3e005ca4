// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/open_dialog/name_details.h"

#include <liburing.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr unsigned DetailsAsked = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME;
// A batch goes to the dialog when it is this large or this old, so that a
// slow mount's details show as they come and a fast one's cost few posts.
constexpr std::size_t LargestBatch = 4096;
constexpr auto OldestBatch = std::chrono::milliseconds(20);
// Slower than any answer from the memory's cache, faster than a round trip
// to a server.
constexpr auto SlowAnswer = std::chrono::microseconds(300);

NameDetails DetailsOf(std::size_t Index, const struct statx& Info) {
    NameDetails details;
    details.index = Index;
    details.isFolder = S_ISDIR(Info.stx_mode);
    details.size = details.isFolder ? -1 : static_cast<qint64>(Info.stx_size);
    details.modified = static_cast<qint64>(Info.stx_mtime.tv_sec);
    return details;
}

// What a name whose followed details could not be had shows: a link that
// leads nowhere, its own time; anything else, nothing.
NameDetails WithoutTarget(int Folder, const std::string& Name, std::size_t Index) {
    struct statx info {};
    if (::statx(Folder, Name.c_str(), AT_SYMLINK_NOFOLLOW, DetailsAsked, &info) == 0) {
        NameDetails details = DetailsOf(Index, info);
        details.size = -1;
        return details;
    }
    NameDetails details;
    details.index = Index;
    return details;
}

class Batcher {
  public:
    explicit Batcher(const DetailsCame& Batch) : batch_(Batch) {}
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    void Add(NameDetails Details) {
        if (pending_.empty()) {
            since_ = std::chrono::steady_clock::now();
        }
        pending_.push_back(Details);
        if (pending_.size() >= LargestBatch ||
            std::chrono::steady_clock::now() - since_ >= OldestBatch) {
            Flush();
        }
    }
    // How long the details held may wait for more before they go; none
    // are held: -1.
    std::chrono::nanoseconds Left() const {
        if (pending_.empty()) {
            return std::chrono::nanoseconds(-1);
        }
        return std::max(std::chrono::nanoseconds(0),
                        std::chrono::nanoseconds(OldestBatch) -
                            (std::chrono::steady_clock::now() - since_));
    }
    void Flush() {
        if (!pending_.empty() && batch_) {
            batch_(std::exchange(pending_, {}));
        }
        pending_.clear();
    }

  private:
    const DetailsCame& batch_;
    std::vector<NameDetails> pending_;
    std::chrono::steady_clock::time_point since_;
};

// Asks from `From` on, one after another, until an answer is slower than
// `Slow`; gives the index of the first name not asked.
std::size_t OneAfterAnother(int Folder, const std::vector<std::string>& Names, std::size_t From,
                            Batcher& Out, std::chrono::nanoseconds Slow) {
    for (std::size_t i = From; i < Names.size(); ++i) {
        const auto asked = std::chrono::steady_clock::now();
        struct statx info {};
        if (::statx(Folder, Names[i].c_str(), 0, DetailsAsked, &info) == 0) {
            Out.Add(DetailsOf(i, info));
        } else {
            Out.Add(WithoutTarget(Folder, Names[i], i));
        }
        if (std::chrono::steady_clock::now() - asked > Slow) {
            return i + 1;
        }
    }
    return Names.size();
}

} // namespace

void AskDetails(int Folder, const std::vector<std::string>& Names, const DetailsCame& Batch) {
    Batcher out(Batch);
    // A call handed to the ring costs a switch to a kernel worker and back,
    // many times an answer from the memory's cache: the ring is for a file
    // system that answers slowly, as the first slow answer shows.
    std::size_t next = OneAfterAnother(Folder, Names, 0, out, SlowAnswer);
    io_uring ring{};
    if (next == Names.size() || io_uring_queue_init(DetailsInFlight, &ring, 0) != 0) {
        OneAfterAnother(Folder, Names, next, out, std::chrono::nanoseconds::max());
        out.Flush();
        return;
    }
    // Each call in flight has a slot of its own for its answer.
    std::vector<struct statx> answers(DetailsInFlight);
    std::vector<std::size_t> askedIn(DetailsInFlight);
    std::vector<unsigned> freeSlots;
    for (unsigned slot = 0; slot < DetailsInFlight; ++slot) {
        freeSlots.push_back(slot);
    }
    unsigned inFlight = 0;
    bool refused = false;
    while ((next < Names.size() && !refused) || inFlight > 0) {
        while (!refused && next < Names.size() && !freeSlots.empty()) {
            io_uring_sqe* call = io_uring_get_sqe(&ring);
            if (call == nullptr) {
                break;
            }
            const unsigned slot = freeSlots.back();
            freeSlots.pop_back();
            askedIn[slot] = next;
            io_uring_prep_statx(call, Folder, Names[next].c_str(), 0, DetailsAsked, &answers[slot]);
            io_uring_sqe_set_data64(call, slot);
            ++next;
            ++inFlight;
        }
        // The ring refuses more (out of memory): those asked are awaited,
        // the rest asked one after another. Details held wait for the next
        // answer no longer than a batch's age, so that those that came show
        // while a name's answer hangs.
        int submitted = 0;
        if (refused) {
            submitted = io_uring_wait_cqe(&ring, nullptr);
        } else if (const auto left = out.Left(); left.count() >= 0) {
            __kernel_timespec wait{};
            wait.tv_sec = static_cast<long long>(left.count() / 1000000000);
            wait.tv_nsec = static_cast<long long>(left.count() % 1000000000);
            io_uring_cqe* first = nullptr;
            submitted = io_uring_submit_and_wait_timeout(&ring, &first, 1, &wait, nullptr);
            if (submitted == -ETIME) {
                out.Flush();
                continue;
            }
        } else {
            submitted = io_uring_submit_and_wait(&ring, 1);
        }
        if (submitted < 0 && submitted != -EINTR) {
            if (refused) {
                break;
            }
            refused = true;
            continue;
        }
        io_uring_cqe* answer = nullptr;
        unsigned head = 0;
        unsigned seen = 0;
        io_uring_for_each_cqe(&ring, head, answer) {
            ++seen;
            // The ring's own timeout, on kernels that wait no other way.
            if (io_uring_cqe_get_data64(answer) == LIBURING_UDATA_TIMEOUT) {
                continue;
            }
            const auto slot = static_cast<unsigned>(io_uring_cqe_get_data64(answer));
            const std::size_t index = askedIn[slot];
            out.Add(answer->res == 0 ? DetailsOf(index, answers[slot])
                                     : WithoutTarget(Folder, Names[index], index));
            freeSlots.push_back(slot);
            --inFlight;
        }
        io_uring_cq_advance(&ring, seen);
    }
    io_uring_queue_exit(&ring);
    OneAfterAnother(Folder, Names, next, out, std::chrono::nanoseconds::max());
    out.Flush();
}
