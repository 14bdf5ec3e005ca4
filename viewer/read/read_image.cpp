// SPDX-License-Identifier: MIT
#include "viewer/read/read_image.h"

#include "platform/aside/calls_aside.h"
#include "platform/winapi/file_calls.h"
#include "platform/winapi/wait_for_bytes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

#include <pthread.h>

namespace korvel {

namespace {

using Clock = std::chrono::steady_clock;

// One read, shared by the thread that waits for it and the one that does it,
// so that it lives as long as the later of the two needs it.
struct Attempt {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    ReadStatus status = ReadStatus::NotOpened;
    std::size_t count = 0;
    std::array<std::uint8_t, mbr::SectorSize> bytes{}; // the reader's own
};

// Up to 512 bytes from the open `file` into `attempt.bytes`, in as many reads
// as the file takes; a pipe or a terminal is waited for, and an interrupted
// read tried again, only until `deadline`, so that even a stuck stream or a
// file whose every read is interrupted lets this thread go.
ReadStatus readSector(HFILE file, Attempt& attempt, Clock::time_point deadline) {
    std::size_t& filled = attempt.count;
    while (filled < mbr::SectorSize) {
        if (!winapi::waitForBytes(file, deadline)) {
            return ReadStatus::TimedOut;
        }
        DWORD delivered = 0;
        if (!ReadFile(file, attempt.bytes.data() + filled,
                      static_cast<DWORD>(mbr::SectorSize - filled), &delivered, nullptr)) {
            if (errno == EINTR) {
                // A file on a disk is always ready, so the wait above
                // would not stop the retries.
                if (Clock::now() >= deadline) {
                    return ReadStatus::TimedOut;
                }
                continue;
            }
            // A failure after some bytes ends the image there, as its end would.
            return filled == 0 ? ReadStatus::ReadFailed : ReadStatus::Read;
        }
        if (delivered == 0) {
            break; // the end of the file
        }
        filled += delivered;
    }
    return ReadStatus::Read;
}

void readFile(Attempt& attempt, const std::string& path, Clock::time_point deadline) {
    // Named, so that the reads still stuck show by name.
    ::pthread_setname_np(::pthread_self(), "korvel read");
    OFSTRUCT opened;
    const HFILE file = OpenFile(path.c_str(), &opened, OF_READ);
    ReadStatus status = ReadStatus::NotOpened;
    if (file != HFILE_ERROR) {
        status = readSector(file, attempt, deadline);
        CloseHandle(file);
    }
    const std::lock_guard<std::mutex> hold(attempt.lock);
    attempt.status = status;
}

} // namespace

ReadStatus readImage(const char* path, mbr::BootSector& into, std::chrono::milliseconds timeLimit) {
    const auto deadline = Clock::now() + timeLimit;
    auto attempt = std::make_shared<Attempt>();
    // The read takes one of the places of the calls that may hang, which
    // the open dialog's calls take too; its end is told once its place is
    // free again, so that a read in time never holds one.
    const AsideStart started = StartAside(
        [attempt, name = std::string(path), deadline] { readFile(*attempt, name, deadline); },
        [attempt] {
            {
                const std::lock_guard<std::mutex> hold(attempt->lock);
                attempt->done = true;
            }
            attempt->ended.notify_one();
        });
    if (started == AsideStart::NoPlace) {
        return ReadStatus::TooManyStuck;
    }
    if (started == AsideStart::NoThread) {
        throw std::system_error(EAGAIN, std::generic_category(), "cannot start the read");
    }
    std::unique_lock<std::mutex> hold(attempt->lock);
    if (!attempt->ended.wait_until(hold, deadline, [&] { return attempt->done; })) {
        return ReadStatus::TimedOut;
    }
    if (attempt->status != ReadStatus::Read) {
        return attempt->status;
    }
    std::copy_n(attempt->bytes.begin(), attempt->count, into.bytes.begin());
    into.clearFrom(attempt->count);
    return ReadStatus::Read;
}

} // namespace korvel
