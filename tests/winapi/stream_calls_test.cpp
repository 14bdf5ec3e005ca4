// SPDX-License-Identifier: MIT
// The file calls on files that may never deliver: pipes, terminals and
// devices. A read of one ends within the time limit, and one that has not
// delivered by then fails and leaves the buffer alone.
//
// A read that did wait for ever would hang the test, so each such case has a
// rescuer: if the read has not returned after several times the limit, it
// sends decoy bytes, which the read then takes and the test sees.

#include "platform/winapi/file_calls.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t Untouched = 0x5A;

// A terminal: the far end of a pseudo-terminal, whose near end the test holds.
class Terminal {
  public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        path_ = ::ptsname(master_);
    }
    ~Terminal() { ::close(master_); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::string& path() const { return path_; }
    void type(const std::string& line) const { (void)!::write(master_, line.data(), line.size()); }

  private:
    int master_ = -1;
    std::string path_;
};

class StreamCalls : public testing::Test {
  protected:
    std::string makePipe(const std::string& name) const { return folder.pipe(name); }

    ScratchFolder folder;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(600, Untouched);
    const std::vector<std::uint8_t> decoy = patternBytes(512, 77);
};

TEST_F(StreamCalls, AFileThatDeliversNothingInTimeFailsAndLeavesTheBufferAlone) {
    const std::string pipe = makePipe("pipe.bin");
    const Terminal terminal;
    // What keeps the file from ending: a writer that holds the pipe open
    // and may send a few bytes first. Gives a descriptor to close after.
    const auto silentWriter = [&](std::size_t sends) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        const auto few = patternBytes(sends, 3);
        if (fd >= 0 && sends > 0) {
            (void)!::write(fd, few.data(), few.size());
        }
        return fd;
    };
    const struct {
        const char* name;
        std::string path;
        std::function<int()> then; // after the open
        std::function<void()> rescue;
    } cases[] = {
        {"a pipe without a writer", pipe, [] { return -1; }, [&] { feedPipe(pipe, decoy); }},
        {"a pipe whose writer sends nothing", pipe, [&] { return silentWriter(0); },
         [&] { feedPipe(pipe, decoy); }},
        {"a pipe whose writer stops after 100 bytes", pipe, [&] { return silentWriter(100); },
         [&] { feedPipe(pipe, decoy); }},
        {"a terminal", terminal.path(), [] { return -1; }, [&] { terminal.type("decoy\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(buffer.begin(), buffer.end(), Untouched);
        const Rescuer rescuer(c.rescue);
        OFSTRUCT of;
        const HFILE file = OpenFile(c.path.c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << "error " << of.nErrCode;
        const int writer = c.then();
        DWORD bytesRead = 9999;
        EXPECT_EQ(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
        EXPECT_EQ(bytesRead, 0u);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(),
                                [](std::uint8_t b) { return b == Untouched; }));
        CloseHandle(file);
        if (writer >= 0) {
            ::close(writer);
        }
    }
}

TEST_F(StreamCalls, APipeThatDeliversInTimeReadsAsAFile) {
    const struct {
        const char* name;
        std::vector<std::size_t> chunks; // sent 100 ms apart
        bool writerStays;                // after the last chunk
        DWORD delivered;
    } cases[] = {
        {"512 bytes in four chunks", {128, 128, 128, 128}, true, 512},
        {"600 bytes at once", {600}, true, 512},
        {"300 bytes, then the writer goes", {200, 100}, false, 300},
        {"nothing, the writer gone at once", {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(buffer.begin(), buffer.end(), Untouched);
        const std::string pipe =
            makePipe(std::string("pipe") + std::to_string(&c - cases) + ".bin");
        OFSTRUCT of;
        const HFILE file = OpenFile(pipe.c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        const auto bytes = patternBytes(600, 9);
        std::atomic<bool> readDone{false};
        std::thread writer([&] {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
            std::size_t sent = 0;
            for (const std::size_t chunk : c.chunks) {
                std::this_thread::sleep_for(100ms);
                (void)!::write(fd, bytes.data() + sent, chunk);
                sent += chunk;
            }
            while (c.writerStays && !readDone) {
                std::this_thread::sleep_for(10ms);
            }
            ::close(fd);
        });
        DWORD bytesRead = 9999;
        const BOOL read = ReadFile(file, buffer.data(), 512, &bytesRead, nullptr);
        readDone = true;
        writer.join();
        CloseHandle(file);
        EXPECT_NE(read, 0);
        EXPECT_EQ(bytesRead, c.delivered);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + c.delivered, bytes.begin()));
        EXPECT_TRUE(std::all_of(buffer.begin() + c.delivered, buffer.end(),
                                [](std::uint8_t b) { return b == Untouched; }));
    }
}

TEST_F(StreamCalls, ACharacterDeviceReadsAsBefore) {
    OFSTRUCT of;
    const HFILE file = OpenFile("/dev/zero", &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    DWORD bytesRead = 0;
    EXPECT_NE(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
    CloseHandle(file);
    EXPECT_EQ(bytesRead, 512u);
    EXPECT_TRUE(
        std::all_of(buffer.begin(), buffer.begin() + 512, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(buffer[512], Untouched);
}

// A disk of the machine, read as Korvel's user may read one: its first
// sector, as a plain read gives it.
TEST_F(StreamCalls, ABlockDeviceReadsAsBefore) {
    std::string disk;
    std::vector<std::uint8_t> expected(512);
    for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0 || !S_ISBLK(info.st_mode)) {
            continue;
        }
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        const bool whole = fd >= 0 && ::pread(fd, expected.data(), 512, 0) == 512;
        if (fd >= 0) {
            ::close(fd);
        }
        if (whole) {
            disk = entry.path().string();
            break;
        }
    }
    if (disk.empty()) {
        GTEST_SKIP() << "no block device that can be read here";
    }
    SCOPED_TRACE(disk);
    OFSTRUCT of;
    const HFILE file = OpenFile(disk.c_str(), &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    DWORD bytesRead = 0;
    EXPECT_NE(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
    CloseHandle(file);
    EXPECT_EQ(bytesRead, 512u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
}

} // namespace
