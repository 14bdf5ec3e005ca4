// SPDX-License-Identifier: MIT
// The read of an image into Korvel's boot sector: what each kind of file
// delivers, in as many reads as it takes, and the time limit that holds for
// every file. A file that has sent no image in time fails the read and leaves
// the sector alone, and its reader ends by itself soon after.
//
// Should the read wait for ever, a rescuer sends a decoy image after 5 s, which
// the read then takes and the test sees.

#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"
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
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using korvel::readImage;
using korvel::ReadStatus;

// The read command's time limit.
constexpr std::chrono::milliseconds Limit = 1s;

// The lowest free descriptor: it moves when a read leaves a file open.
int lowestFreeDescriptor() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

// Waits until no read is still running, `bound` at most.
bool readsEnd(Clock::duration bound) {
    const auto until = Clock::now() + bound;
    while (korvel::readsStillOut() > 0 && Clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    return korvel::readsStillOut() == 0;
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
        EXPECT_TRUE(readsEnd(5s)) << "a read still runs";
        EXPECT_EQ(lowestFreeDescriptor(), freeBefore) << "file left open";
    }

    korvel::ReadOutcome read(const std::string& path) {
        return readImage(path.c_str(), sector, Limit);
    }
    void expectRead(const korvel::ReadOutcome& outcome, const std::vector<std::uint8_t>& bytes,
                    std::size_t delivered) const {
        EXPECT_EQ(outcome.status, ReadStatus::Read);
        EXPECT_EQ(outcome.bytesRead, delivered);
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

TEST_F(ReadImage, MissingFileIsNotOpenedAndChangesNothing) {
    const auto outcome = read((folder.path() / "absent.bin").string());
    EXPECT_EQ(outcome.status, ReadStatus::NotOpened);
    EXPECT_EQ(sector.bytes, before.bytes);
}

// A read error ends the read at once, rather than being tried again until
// the time runs out.
TEST_F(ReadImage, FolderFailsToReadAndChangesNothing) {
    const auto outcome = read(folder.path().string());
    EXPECT_EQ(outcome.status, ReadStatus::ReadFailed);
    EXPECT_EQ(outcome.bytesRead, 0u);
    EXPECT_EQ(sector.bytes, before.bytes);
}

// Korvel started with standard input closed: the image's descriptor is 0.
TEST_F(ReadImage, ReadsWithStandardInputClosed) {
    const auto bytes = patternBytes(512, 5);
    const std::string path = folder.write("image.bin", bytes);
    const int input = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    ::close(0);
    const auto outcome = read(path);
    const bool released = lowestFreeDescriptor() == 0;
    if (input >= 0) {
        ::dup2(input, 0);
        ::close(input);
    }
    EXPECT_TRUE(released) << "the read did not release descriptor 0";
    expectRead(outcome, bytes, 512);
}

TEST_F(ReadImage, APipeThatDeliversInTimeIsRead) {
    const struct {
        const char* name;
        std::vector<std::size_t> parts; // sent 100 ms apart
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
        std::atomic<bool> readDone{false};
        std::thread writer([&] {
            // Waits in its open until the read opens the pipe.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
            std::size_t sent = 0;
            for (const std::size_t part : c.parts) {
                std::this_thread::sleep_for(100ms);
                (void)!::write(fd, bytes.data() + sent, part);
                sent += part;
            }
            while (c.writerStays && !readDone) {
                std::this_thread::sleep_for(10ms);
            }
            ::close(fd);
        });
        const auto outcome = read(pipe);
        readDone = true;
        writer.join();
        expectRead(outcome, bytes, c.delivered);
    }
}

TEST_F(ReadImage, AFileThatSendsNoImageInTimeFailsSoonAndLeavesTheSectorAlone) {
    const std::string pipe = folder.pipe("pipe.bin");
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);

    // What keeps the pipe from ending: a writer that holds it open, and sends
    // `first` bytes at once and then one byte every `every` (0: none).
    struct Writer {
        std::atomic<bool> stop{false};
        std::thread thread;
    };
    const auto startWriter = [&](Writer& writer, std::size_t first, Clock::duration every) {
        writer.thread = std::thread([&writer, &pipe, first, every] {
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
            const auto bytes = patternBytes(512, 3);
            (void)!::write(fd, bytes.data(), first);
            for (std::size_t sent = first; !writer.stop && sent < bytes.size();) {
                std::this_thread::sleep_for(every > Clock::duration::zero() ? every : 10ms);
                if (every > Clock::duration::zero()) {
                    (void)!::write(fd, bytes.data() + sent++, 1);
                }
            }
            while (!writer.stop) {
                std::this_thread::sleep_for(10ms);
            }
            ::close(fd);
        });
    };
    const struct {
        const char* name;
        std::string path;
        bool writer;
        std::size_t first;
        Clock::duration every;
        std::function<void()> rescue;
    } cases[] = {
        {"a pipe without a writer", pipe, false, 0, {}, [&] { feedPipe(pipe, decoy); }},
        {"a pipe whose writer sends nothing", pipe, true, 0, {}, [&] { feedPipe(pipe, decoy); }},
        {"a pipe whose writer stops after 100 bytes",
         pipe,
         true,
         100,
         {},
         [&] { feedPipe(pipe, decoy); }},
        {"a pipe that sends a byte every 100 ms", pipe, true, 0, 100ms,
         [&] { feedPipe(pipe, decoy); }},
        {"a terminal", terminal, false, 0, {}, [&] { (void)!::write(master, "decoy\n", 6); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sector = before;
        Writer writer;
        if (c.writer) {
            startWriter(writer, c.first, c.every);
        }
        korvel::ReadOutcome outcome;
        Clock::duration took{};
        {
            const Rescuer rescuer(c.rescue);
            const auto start = Clock::now();
            outcome = read(c.path);
            took = Clock::now() - start;
        }
        EXPECT_EQ(outcome.status, ReadStatus::TimedOut);
        EXPECT_EQ(outcome.bytesRead, 0u);
        EXPECT_EQ(sector.bytes, before.bytes);
        // Well under the rescuer's 5 s.
        EXPECT_LT(took, 3s);
        // Its reader does not linger on the stream.
        EXPECT_TRUE(readsEnd(2s)) << "the reader still waits on the file";
        writer.stop = true;
        if (writer.thread.joinable()) {
            writer.thread.join();
        }
    }
    ::close(master);
}

TEST_F(ReadImage, ACharacterDeviceReadsAsAFileDoes) {
    expectRead(read("/dev/zero"), std::vector<std::uint8_t>(512, 0), 512);
}

// A disk of the machine, read as Korvel's user may read one: its first
// sector, as a plain read gives it.
TEST_F(ReadImage, ABlockDeviceReadsAsAFileDoes) {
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
    expectRead(read(disk), expected, 512);
}

TEST(ImageBuffer, IsZeroAtStart) {
    EXPECT_TRUE(std::all_of(korvel::imageBuffer.bytes.begin(), korvel::imageBuffer.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

} // namespace
