// SPDX-License-Identifier: MIT
// The read of an image into Korvel's boot sector: what each kind of file
// delivers, in as many reads as it takes, and the time limit that holds for
// every file. A file that has sent no image in time fails the read and leaves
// the sector alone, and its reader ends by itself soon after.
//
// Should the read wait for ever, a rescuer sends a decoy image after ten times
// the limit, which the read then takes and the test sees.

#include "tests/support/closed_input.h"
#include "tests/support/hang_guard.h"
#include "tests/support/read_threads.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/stream_files.h"
#include "tests/support/thread_state.h"
#include "viewer/read/image_buffer.h"
#include "viewer/read/read_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using korvel::readImage;
using korvel::ReadStatus;

// The read command's time limit; a read that should have ended by then has
// surely ended some time after, even on a loaded machine, and a read that
// waits for ever is rescued later still.
constexpr std::chrono::milliseconds Limit = 1s;
constexpr std::chrono::milliseconds WellPastTheLimit = 5 * Limit;
constexpr std::chrono::milliseconds RescueAfter = 10 * Limit;

// The lowest free descriptor: it moves when a read leaves a file open.
int lowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

class ReadImage : public testing::Test {
  protected:
    void SetUp() override {
        // A test's writer may still send once the reader has given a pipe up.
        std::signal(SIGPIPE, SIG_IGN);
        // What an earlier full read left behind.
        const auto earlier = patternBytes(512, 100);
        std::copy(earlier.begin(), earlier.end(), sector.bytes.begin());
        before = sector;
        freeBefore = lowestFreeDescriptor();
    }
    void TearDown() override {
        EXPECT_TRUE(read_threads::allEnd(HangGuard)) << "a read still runs";
        EXPECT_EQ(lowestFreeDescriptor(), freeBefore) << "file left open";
    }

    korvel::ReadStatus read(const std::string& path) {
        return readImage(path.c_str(), sector, Limit);
    }
    void expectRead(korvel::ReadStatus outcome, const std::vector<std::uint8_t>& bytes,
                    std::size_t delivered) const {
        EXPECT_EQ(outcome, ReadStatus::Read);
        for (std::size_t i = 0; i < 512; ++i) {
            ASSERT_EQ(sector.bytes[i], i < delivered ? bytes[i] : 0) << "byte " << i;
        }
    }

    ScratchFolder folder;
    mbr::BootSector sector;
    mbr::BootSector before;
    int freeBefore = -1;
    const std::vector<std::uint8_t> decoy = patternBytes(512, 77);
};

TEST_F(ReadImage, TakesTheFirst512BytesAndZeroesWhatTheFileLacks) {
    struct {
        const char* name;
        std::size_t size;
        std::size_t delivered;
    } const cases[] = {
        {"full", 512, 512},     {"longer", 600, 512}, {"short", 100, 100},
        {"one less", 511, 511}, {"empty", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sector = before;
        const auto bytes = patternBytes(c.size);
        expectRead(read(folder.write("image.bin", bytes)), bytes, c.delivered);
    }
}

// The caller is woken as soon as the read has ended, not at its limit: a
// click must not take the whole limit. The pipe's image comes once the
// caller is seen waiting for the read, so that the read ends while it waits.
TEST_F(ReadImage, AReadIsTakenAsSoonAsItEndsWellWithinTheLimit) {
    // So long that no busy machine takes half of it for one sector.
    constexpr auto LongLimit = 60 * Limit;
    const auto bytes = patternBytes(512, 21);
    const std::string disk = folder.write("image.bin", bytes);
    const std::string pipe = folder.pipe("pipe.bin");
    const pid_t caller = thread_state::currentThread();
    for (const std::string& path : {disk, pipe}) {
        SCOPED_TRACE(path == disk ? "a file on a disk" : "a pipe");
        sector = before;
        std::thread writer;
        if (path == pipe) {
            writer = std::thread([&] {
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
                thread_state::waitUntil([&] {
                    return thread_state::sleepsIn(caller, {SYS_futex}) &&
                           thread_state::someThreadSleepsIn(thread_state::Poll);
                });
                (void)!::write(fd, bytes.data(), bytes.size());
                ::close(fd);
            });
        }
        const auto start = Clock::now();
        const auto outcome = readImage(path.c_str(), sector, LongLimit);
        const auto took = Clock::now() - start;
        if (writer.joinable()) {
            writer.join();
        }
        EXPECT_LT(took, LongLimit / 2);
        expectRead(outcome, bytes, 512);
    }
}

// A thread that cannot be started (the user's processes at their limit) fails
// the read with std::system_error and leaves no read counted as stuck: once
// threads start again, reads work, however many failed before. Root may
// always start one, so the child runs as the unprivileged user "nobody".
TEST_F(ReadImage, AFailedThreadStartCountsNoReadAsStuck) {
    const auto bytes = patternBytes(512, 31);
    const std::string path = folder.write("image.bin", bytes);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    constexpr int Failures = 10; // more than the stuck reads allowed
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(10);
        }
        rlimit threads{};
        ::getrlimit(RLIMIT_NPROC, &threads);
        const rlim_t most = threads.rlim_max;
        threads.rlim_cur = 0;
        if (::setrlimit(RLIMIT_NPROC, &threads) != 0) {
            ::_exit(11);
        }
        mbr::BootSector into;
        for (int i = 0; i < Failures; ++i) {
            try {
                const auto outcome = readImage(path.c_str(), into, Limit);
                // Not tried: the failed starts were counted as stuck reads.
                ::_exit(outcome == ReadStatus::TooManyStuck ? 13 : 12);
            } catch (const std::system_error&) {
            }
            if (read_threads::running() != 0) {
                ::_exit(17);
            }
        }
        threads.rlim_cur = most;
        if (::setrlimit(RLIMIT_NPROC, &threads) != 0) {
            ::_exit(14);
        }
        const auto outcome = readImage(path.c_str(), into, Limit);
        if (outcome != ReadStatus::Read) {
            ::_exit(15);
        }
        ::_exit(std::equal(bytes.begin(), bytes.end(), into.bytes.begin()) ? 0 : 16);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10, 11, 14: set-up; 12: threads still start; 13, 15: failed starts counted as "
           "stuck reads; 16: the next read's bytes are wrong; 17: a read's thread left running";
}

TEST_F(ReadImage, MissingFileIsNotOpenedAndChangesNothing) {
    const auto outcome = read((folder.path() / "absent.bin").string());
    EXPECT_EQ(outcome, ReadStatus::NotOpened);
    EXPECT_EQ(sector.bytes, before.bytes);
}

// A read error ends the read at once, rather than being tried again until
// the time runs out.
TEST_F(ReadImage, FolderFailsToReadAndChangesNothing) {
    const auto outcome = read(folder.path().string());
    EXPECT_EQ(outcome, ReadStatus::ReadFailed);
    EXPECT_EQ(sector.bytes, before.bytes);
}

// Korvel started with standard input closed: the image's descriptor is 0.
TEST_F(ReadImage, ReadsWithStandardInputClosed) {
    const auto bytes = patternBytes(512, 5);
    const std::string path = folder.write("image.bin", bytes);
    korvel::ReadStatus outcome{};
    bool released = false;
    {
        const StandardInputClosed closed;
        outcome = read(path);
        // Once its thread has ended: under the sanitizers the end of a
        // thread opens and closes pipes of its own, which take descriptor 0
        // while it is free.
        EXPECT_TRUE(read_threads::allEnd(HangGuard)) << "the read's thread never ended";
        released = StandardInputClosed::free();
    }
    EXPECT_TRUE(released) << "the read did not release descriptor 0";
    expectRead(outcome, bytes, 512);
}

TEST_F(ReadImage, APipeThatDeliversInTimeIsRead) {
    const struct {
        const char* name;
        std::vector<std::size_t> parts; // each sent once the one before is taken
        bool writerStays;               // after the last part
        std::size_t delivered;
    } cases[] = {
        {"512 bytes in four parts", {128, 128, 128, 128}, true, 512},
        {"600 bytes at once", {600}, true, 512},
        {"300 bytes twice", {300, 300}, true, 512},
        {"one byte, then the rest", {1, 511}, true, 512},
        {"all but the last byte, then that one", {511, 1}, true, 512},
        {"three single bytes, then the writer goes", {1, 1, 1}, false, 3},
        {"300 bytes, then the writer goes", {200, 100}, false, 300},
        {"nothing, the writer gone at once", {}, false, 0},
    };
    const auto bytes = patternBytes(600, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sector = before;
        const std::string pipe = folder.pipe("pipe" + std::to_string(&c - cases) + ".bin");
        PipeWriter writer(pipe, bytes, c.parts, c.writerStays);
        const auto outcome = read(pipe);
        writer.stop();
        expectRead(outcome, bytes, c.delivered);
    }
}

TEST_F(ReadImage, AFileThatSendsNoImageInTimeFailsSoonAndLeavesTheSectorAlone) {
    const Terminal terminal;
    for (const auto& c : silentStreams(folder, terminal, decoy)) {
        SCOPED_TRACE(c.name);
        sector = before;
        const auto writer = c.start();
        korvel::ReadStatus outcome{};
        Clock::duration took{};
        {
            const Rescuer rescuer(c.rescue, RescueAfter);
            const auto start = Clock::now();
            outcome = read(c.path);
            took = Clock::now() - start;
        }
        EXPECT_EQ(outcome, ReadStatus::TimedOut);
        EXPECT_EQ(sector.bytes, before.bytes);
        // At the limit, with room for a loaded machine; well before the rescue.
        EXPECT_GE(took, Limit);
        EXPECT_LT(took, WellPastTheLimit);
        // Its reader does not linger on the stream.
        EXPECT_TRUE(read_threads::allEnd(WellPastTheLimit)) << "the reader still waits on the file";
    }
}

TEST_F(ReadImage, ACharacterDeviceReadsAsAFileDoes) {
    expectRead(read("/dev/zero"), std::vector<std::uint8_t>(512, 0), 512);
}

// A loop device of the test's own over a small file (losetup, as root), read
// only; detached when it goes, also when the test failed. name() is empty
// where none can be made.
class LoopDevice {
  public:
    explicit LoopDevice(const std::string& file) {
        if (::geteuid() != 0) {
            return;
        }
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<std::string> words{"losetup", "--find", "--show", "--read-only", file};
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_t tool = -1;
        const bool started =
            ::posix_spawnp(&tool, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string said;
        char chunk[128];
        for (ssize_t n = 0; started && (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
            said.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        int status = -1;
        if (started && ::waitpid(tool, &status, 0) == tool && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0 && said.rfind("/dev/", 0) == 0) {
            name_ = said.substr(0, said.find('\n'));
        }
    }
    ~LoopDevice() {
        if (name_.empty()) {
            return;
        }
        char tool[] = "losetup";
        char detach[] = "--detach";
        char* argv[] = {tool, detach, name_.data(), nullptr};
        pid_t helper = -1;
        if (::posix_spawnp(&helper, tool, nullptr, nullptr, argv, environ) == 0) {
            ::waitpid(helper, nullptr, 0);
        }
    }
    LoopDevice(const LoopDevice&) = delete;
    LoopDevice& operator=(const LoopDevice&) = delete;

    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// A block device of the machine whose first sector can be read, with that
// sector in `sector`; empty when there is none.
std::string aMachinesDisk(std::vector<std::uint8_t>& sector) {
    for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0 || !S_ISBLK(info.st_mode)) {
            continue;
        }
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        const bool whole = fd >= 0 && ::pread(fd, sector.data(), 512, 0) == 512;
        if (fd >= 0) {
            ::close(fd);
        }
        if (whole) {
            return entry.path().string();
        }
    }
    return {};
}

// A disk, read as Korvel's user may read one: its first sector, as a plain
// read gives it. As root, a loop device of the test's own over a file of
// known bytes; else a block device of the machine that can be read, if any.
TEST_F(ReadImage, ABlockDeviceReadsAsAFileDoes) {
    const auto bytes = patternBytes(64 * 1024, 13);
    const LoopDevice loop(folder.write("disk.img", bytes));
    std::string disk = loop.name();
    std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + 512);
    if (disk.empty()) {
        disk = aMachinesDisk(expected);
    }
    if (disk.empty()) {
        GTEST_SKIP() << "no block device that can be read here (a loop device needs root)";
    }
    SCOPED_TRACE(disk);
    struct stat info {};
    ASSERT_EQ(::stat(disk.c_str(), &info), 0);
    ASSERT_TRUE(S_ISBLK(info.st_mode));
    expectRead(read(disk), expected, 512);
}

TEST(ImageBuffer, IsZeroAtStart) {
    EXPECT_TRUE(std::all_of(korvel::imageBuffer.bytes.begin(), korvel::imageBuffer.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

} // namespace
