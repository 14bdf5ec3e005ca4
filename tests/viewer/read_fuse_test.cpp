// SPDX-License-Identifier: MIT
// Korvel's read on a slow or hung file system (FUSE, tests/support/slow_fs.py):
// a file that does not open or deliver within the time limit ends the read
// command as a failed read does, the window answers again at once and reads
// on, and whatever the stuck read gets at last never reaches the window or
// Korvel's boot sector. The file system sees the window's thread ask it
// nothing: the open and the reads come from the read's own thread.
//
// Should the command wait for the file, a rescuer takes the mount away after
// a minute, which lets the file deliver its decoy image; the test then sees it.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/hang_guard.h"
#include "tests/support/read_threads.h"
#include "tests/support/rescuer.h"
#include "tests/support/slow_mount.h"
#include "tests/viewer/read_window.h"
#include "viewer/read/image_buffer.h"
#include "viewer/read/read_image.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace read_window;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using korvel::ReadStatus;

// The file on the mount, under the name that the dialog proposes; the dialog
// tells its kind by that name, without reading it.
constexpr const char* Slow = "mbr.bin";

// The read command's time limit.
constexpr std::chrono::milliseconds Limit = 1s;

class ReadFuse : public ReadWindow {
  protected:
    // A click that reads `path`; gives how long the command took once the
    // dialog had been answered.
    static Clock::duration TimedRead(const std::string& path) {
        vcl_testing::ModalDriver driver;
        driver.ChooseFile(path);
        Click(driver);
        return driver.seen().empty() ? Clock::duration::max()
                                     : Clock::now() - driver.seen().back().answered;
    }
};

TEST_F(ReadFuse, AFileThatDoesNotAnswerInTimeLeavesTheWindowAsItWas) {
    const std::string chosen = folder.write("chosen.bin", Chosen.bytes);
    const std::string other = folder.write("other.bin", Other.bytes);
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool hung;         // until the mount is taken away
        const char* waits; // the call that waits
    } cases[] = {
        {"reads that take 6 s", {"--read-delay", "6", "--slow", Slow}, false, "read"},
        {"a hung read", {"--read-delay", "-1", "--slow", Slow}, true, "read"},
        {"a hung open", {"--open-delay", "-1", "--slow", Slow}, true, "open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder source;
        source.write(Slow, Decoy.bytes);
        SlowMount mount(source, c.options);
        if (!mount.mounted()) {
            GTEST_SKIP() << mount.why();
        }
        OpenWindow();
        Read(chosen);
        ExpectShown(Chosen, 1);
        const auto grid = Entries();
        const auto lines = MemoLines();

        Clock::duration took{};
        {
            const Rescuer rescuer([&] { mount.unmount(); });
            took = TimedRead(mount.path(Slow));
        }
        // The command waits out its limit, and then no longer: well within
        // five times the limit, and the file's own time.
        EXPECT_GE(took, Limit) << "the command gave the file up early";
        EXPECT_LT(took, 5 * Limit) << "the window waited for the file";
        // The read's own thread asked, the window's none.
        EXPECT_TRUE(mount.waitForCall(c.waits, std::string("/") + Slow));
        EXPECT_EQ(mount.callsBy(::gettid()), std::vector<FsCall>{});
        EXPECT_EQ(Entries(), grid);
        EXPECT_EQ(MemoLines(), lines);

        // The window reads on at once.
        Read(other);
        ExpectShown(Other, 2);

        // The stuck read ends at last, with the file's bytes, which stay its own.
        if (c.hung) {
            mount.unmount();
        }
        EXPECT_TRUE(read_threads::allEnd(HangGuard)) << "the stuck read never ended";
        EXPECT_TRUE(
            std::equal(Other.bytes.begin(), Other.bytes.end(), korvel::imageBuffer.bytes.begin()));
        ExpectShown(Other, 2);
    }
}

// A disk that fails part way: the bytes before the failure are the image.
TEST(ReadFuseImage, AReadThatFailsAfterSomeBytesEndsTheImageThere) {
    const auto bytes = patternBytes(512, 11);
    const struct {
        const char* name;
        const char* failAt;
        ReadStatus status;
        std::size_t delivered;
    } cases[] = {
        {"at its first byte", "0", ReadStatus::ReadFailed, 0},
        {"after its first byte", "1", ReadStatus::Read, 1},
        {"after 100 bytes", "100", ReadStatus::Read, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder source;
        source.write(Slow, bytes);
        const SlowMount mount(source, {"--fail-at", c.failAt});
        if (!mount.mounted()) {
            GTEST_SKIP() << mount.why();
        }
        mbr::BootSector sector;
        sector.bytes.fill(0x5A);
        const auto outcome = korvel::readImage(mount.path(Slow).c_str(), sector, 1s);
        EXPECT_EQ(outcome, c.status);
        for (std::size_t i = 0; i < 512; ++i) {
            const std::uint8_t expected = c.status != ReadStatus::Read ? 0x5A
                                          : i < c.delivered            ? bytes[i]
                                                                       : 0;
            ASSERT_EQ(sector.bytes[i], expected) << "byte " << i;
        }
    }
}

// A file system that answers every read with EINTR, as a read that a signal
// interrupts: the read is tried again only until its time is up, and its
// thread then gives the file up instead of holding one of the places of
// the stuck reads for ever.
TEST(ReadFuseImage, AFileWhoseEveryReadIsInterruptedIsGivenUpAtTheLimit) {
    ScratchFolder source;
    source.write(Slow, Decoy.bytes);
    const SlowMount mount(source, {"--interrupted", "--slow", Slow});
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why();
    }
    mbr::BootSector sector;
    sector.bytes.fill(0x5A);
    const auto start = Clock::now();
    const auto outcome = korvel::readImage(mount.path(Slow).c_str(), sector, Limit);
    EXPECT_EQ(outcome, ReadStatus::TimedOut);
    // Tried until the limit, not given up at the first interruption.
    EXPECT_GE(Clock::now() - start, Limit);
    EXPECT_TRUE(std::all_of(sector.bytes.begin(), sector.bytes.end(),
                            [](std::uint8_t b) { return b == 0x5A; }));
    // Its thread ends soon after the limit, while the mount still answers so.
    EXPECT_TRUE(read_threads::allEnd(5 * Limit)) << "the reader still tries the file";
}

// However often a user picks a file of a hung mount, the reads stuck on it
// stay few; once the mount is gone, reads work again.
TEST(ReadFuseImage, StuckReadsAreBounded) {
    ScratchFolder source;
    source.write(Slow, Decoy.bytes);
    const std::string good = source.write("good.bin", Other.bytes);
    SlowMount mount(source, {"--read-delay", "-1", "--slow", Slow});
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why();
    }
    const std::string hung = mount.path(Slow);
    constexpr int Most = 8;
    {
        const Rescuer rescuer([&] { mount.unmount(); });
        std::vector<std::thread> clicks;
        std::vector<ReadStatus> outcomes(Most);
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            clicks.emplace_back([&, i] {
                mbr::BootSector sector;
                outcomes[i] = korvel::readImage(hung.c_str(), sector, 1s);
            });
        }
        for (auto& click : clicks) {
            click.join();
        }
        for (const ReadStatus status : outcomes) {
            EXPECT_EQ(status, ReadStatus::TimedOut);
        }
        EXPECT_EQ(read_threads::running(), Most);
        mbr::BootSector sector;
        EXPECT_EQ(korvel::readImage(good.c_str(), sector, 1s), ReadStatus::TooManyStuck);
        EXPECT_EQ(read_threads::running(), Most);
    }
    mount.unmount();
    EXPECT_TRUE(read_threads::allEnd(HangGuard)) << "the stuck reads never ended";
    mbr::BootSector sector;
    EXPECT_EQ(korvel::readImage(good.c_str(), sector, 1s), ReadStatus::Read);
    EXPECT_TRUE(std::equal(Other.bytes.begin(), Other.bytes.end(), sector.bytes.begin()));
}

// The reads and the open dialog's calls share their places: seven stuck
// reads and a listing stuck in the dialog leave no place for a read, and the
// dialog then says that it asks the file system nothing more.
TEST(ReadFuseImage, StuckReadsAndStuckListingsShareTheirPlaces) {
    ScratchFolder source;
    source.write(Slow, Decoy.bytes);
    std::filesystem::create_directory(source.path() / "hung");
    const std::string good = source.write("good.bin", Other.bytes);
    SlowMount mount(source, {"--read-delay", "-1", "--list-delay", "-1", "--slow", Slow, "hung"});
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why();
    }
    {
        const Rescuer rescuer([&] { mount.unmount(); });
        std::vector<std::thread> clicks;
        for (int i = 0; i < 7; ++i) {
            clicks.emplace_back([&] {
                mbr::BootSector sector;
                EXPECT_EQ(korvel::readImage(mount.path(Slow).c_str(), sector, 1s),
                          ReadStatus::TimedOut);
            });
        }
        for (auto& click : clicks) {
            click.join();
        }
        TOpenDialog dialog(nullptr);
        dialog.InitialDir = mount.path("hung");
        {
            vcl_testing::ModalDriver driver;
            driver.Cancel();
            dialog.Execute();
        }
        mbr::BootSector sector;
        EXPECT_EQ(korvel::readImage(good.c_str(), sector, 1s), ReadStatus::TooManyStuck);
        dialog.InitialDir = source.path().string();
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        dialog.Execute();
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_TRUE(driver.seen()[0].status.contains(QStringLiteral("8 calls")))
            << driver.seen()[0].status.toStdString();
    }
    mount.unmount();
    EXPECT_TRUE(read_threads::allEnd(HangGuard)) << "the stuck reads never ended";
}

} // namespace
