// SPDX-License-Identifier: MIT
// The open dialog on slow and hung file systems (a FUSE mount of
// tests/support/slow_fs.py): neither a folder whose listing never ends nor
// a file whose reads never end keeps the window from answering; the window's
// thread never goes a second without handling its events. Without FUSE the
// tests report themselves skipped.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/slow_mount.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The longest time that the window's thread went without handling its
// events while it was watched.
class Heartbeat {
  public:
    Heartbeat() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        since_.start();
        timer_.start();
    }
    qint64 longestMs() {
        longest_ = std::max(longest_, since_.elapsed());
        return longest_;
    }

  private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// Well under the rescuer's 5 s, and what the user may wait at most.
constexpr qint64 AnswersWithinMs = 1000;

class OpenDialogSlowFs : public testing::Test {
  protected:
    void SetUp() override {
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
        // The dialog made once, in a plain folder: its first making is no
        // file system's doing.
        dialog.InitialDir = source.path().string();
        vcl_testing::ModalDriver first;
        first.Cancel();
        dialog.Execute();
    }

    // Shows the dialog in `Folder` and cancels it once listed; what it
    // listed, and whether the window kept answering.
    vcl_testing::Seen ShowIn(const std::string& Folder) {
        dialog.InitialDir = Folder;
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        Heartbeat beat;
        dialog.Execute();
        EXPECT_FALSE(driver.timedOut());
        EXPECT_LT(beat.longestMs(), AnswersWithinMs) << "in " << Folder;
        return driver.seen().empty() ? vcl_testing::Seen{} : driver.seen().front();
    }

    ScratchFolder source;
    TOpenDialog dialog{nullptr};
};

TEST_F(OpenDialogSlowFs, AFolderWhoseListingHangsFreezesNothing) {
    std::filesystem::create_directory(source.path() / "hung");
    std::filesystem::create_directory(source.path() / "fine");
    source.write("hung/a.bin", {1});
    source.write("fine/\xFF.bin", {1});
    source.write("fine/b.bin", {1});
    SlowMount mount(source, {"--list-delay", "-1", "--slow", "hung"});
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why();
    }
    // A fault here would hang the window's thread in the listing: the mount
    // is taken away after 5 s, which fails the test instead of hanging it.
    const Rescuer rescue([&] { mount.unmount(); });
    // No name proposed: Qt's dialog looks a proposed name up in the folder
    // on the window's thread, where a hung folder holds it (its lookups wait
    // for its listing).
    dialog.FileName.clear();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ShowIn(mount.path("hung"));
        // Elsewhere, the list's own names come as usual; Qt's wait for its
        // one listing thread, which the hung folder holds.
        EXPECT_TRUE(ShowIn(mount.path("fine")).listed.contains(QString::fromUtf16(u"\xDCFF.bin")));
    }
    mount.unmount();
}

TEST_F(OpenDialogSlowFs, AFileWhoseReadsHangFreezesNothing) {
    source.write("hung.bin", std::vector<std::uint8_t>(20000, 0x41));
    source.write("hung.txt", std::vector<std::uint8_t>(20000, 0x41));
    source.write("a.bin", {1});
    SlowMount mount(source, {"--read-delay", "-1", "--slow", "hung.bin", "hung.txt"});
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why();
    }
    const Rescuer rescue([&] { mount.unmount(); });
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_EQ(ShowIn(mount.path("")).listed,
                  (QStringList{QStringLiteral("a.bin"), QStringLiteral("hung.bin")}));
    }
    mount.unmount();
}

} // namespace
