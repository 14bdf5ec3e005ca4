// SPDX-License-Identifier: MIT
// The open dialog on slow and hung file systems (a FUSE mount of
// tests/support/slow_fs.py): no folder, name or file that keeps the file
// system waiting keeps the window from answering. The file system sees no
// call from the window's thread, and sees the calls the dialog needs; the
// dialog says what does not answer, and a later showing in a good folder
// works. Without FUSE the tests report themselves skipped.

#include "platform/aside/calls_aside.h"
#include "platform/aside/testing/calls_aside_count.h"
#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/hang_guard.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/slow_mount.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The longest time that the window's thread went without handling its
// events while it was watched: a hang guard only.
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

// A window that waited on a hung call would stand still until the rescue
// takes the mount away (after HangGuard); a busy machine has kept it from
// its events for seconds. Whether it waited at all, the calls tell.
constexpr qint64 WindowHangGuardMs = 30000;

// Runs `Step` on the shown dialog until it says it is done (it closes the
// dialog then); whether the time ran out first.
bool Drive(TOpenDialog& Dialog, const vcl_testing::DialogStep& Step) {
    bool timedOut = false;
    vcl_testing::StepThrough(Dialog, {Step}, &timedOut);
    return timedOut;
}

QStringList Rows(const OpenDialogWindow& Shown) {
    QStringList rows;
    for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
        rows << ModelOf(Shown).NameAt(row).Shown();
    }
    return rows;
}

bool Says(const OpenDialogWindow& Shown, const char* Words) {
    return StatusOf(Shown).contains(QString::fromLatin1(Words));
}

// Every call aside has ended: the mount answered or went.
void WaitForCallsToEnd() {
    const auto until = std::chrono::steady_clock::now() + HangGuard;
    while (CallsAside() > 0 && std::chrono::steady_clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(CallsAside(), 0) << "calls aside still running after " << HangGuard.count() << " s";
}

class OpenDialogSlowFs : public testing::Test {
  protected:
    void SetUp() override {
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
        good.write("good.bin", {1});
    }

    // The window's thread asked the mount nothing: it never waited for it,
    // not even for a moment.
    void ExpectNoCallByTheWindow(const SlowMount& Mount) const {
        EXPECT_EQ(Mount.callsBy(window), std::vector<FsCall>{});
    }

    // A showing in the good folder lists it, after whatever came before.
    void ExpectAGoodFolderListed() {
        dialog.FileName = "mbr.bin";
        dialog.InitialDir = good.path().string();
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        dialog.Execute();
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].listed, QStringList{QStringLiteral("good.bin")});
    }

    // The test runs on the window's thread.
    const pid_t window = ::gettid();
    ScratchFolder source;
    ScratchFolder good;
    ScratchFolder flags;
    TOpenDialog dialog{nullptr};
};

#define MOUNT_OR_SKIP(mount)                                                                       \
    if (!(mount).mounted()) {                                                                      \
        GTEST_SKIP() << (mount).why();                                                             \
    }                                                                                              \
    const Rescuer rescue([&] { (mount).unmount(); }, HangGuard)

// The server goes away after a read there: the next showing starts in that
// folder, which does not answer.
TEST_F(OpenDialogSlowFs, TheLastFilesFolderHungBeforeTheNextShowing) {
    std::filesystem::create_directory(source.path() / "sub");
    source.write("sub/a.bin", {1});
    const std::string gone = (flags.path() / "gone").string();
    SlowMount mount(source, {"--hang-when", gone});
    MOUNT_OR_SKIP(mount);
    vcl_testing::ModalDriver first;
    first.ChooseFile(mount.path("sub/a.bin"));
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(dialog.FileName, mount.path("sub/a.bin"));

    const int lookUpsBefore = mount.count("getattr", "/sub");
    flags.write("gone", {});
    Heartbeat beat;
    bool said = false;
    EXPECT_FALSE(Drive(dialog, [&](OpenDialogWindow& Shown) {
        if (!Says(Shown, "does not answer")) {
            return false;
        }
        said = FolderOf(Shown) == mount.path("sub") && Rows(Shown).isEmpty();
        Shown.reject();
        return true;
    }));
    EXPECT_TRUE(said);
    EXPECT_LT(beat.longestMs(), WindowHangGuardMs);
    // The later showing's look-up of the folder, which hangs.
    EXPECT_TRUE(mount.waitForCall("getattr", "/sub", lookUpsBefore + 1));
    ExpectNoCallByTheWindow(mount);
    ExpectAGoodFolderListed();
    mount.unmount();
}

TEST_F(OpenDialogSlowFs, AHungFolderEnteredByDoubleClickOrTypedPathFreezesNothing) {
    std::filesystem::create_directory(source.path() / "hung");
    source.write("hung/a.bin", {1});
    SlowMount mount(source, {"--list-delay", "-1", "--slow", "hung"});
    MOUNT_OR_SKIP(mount);
    const struct {
        const char* way;
        std::function<void(vcl_testing::ModalDriver&)> enter;
    } ways[] = {
        {"double click", [](vcl_testing::ModalDriver& d) { d.EnterListed("hung"); }},
        {"typed name", [](vcl_testing::ModalDriver& d) { d.EnterFolder("hung"); }},
        {"typed path",
         [&](vcl_testing::ModalDriver& d) { d.EnterFolder(mount.path("hung") + "/"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // "mbr.bin" proposed, as the read command proposes it.
        dialog.FileName = "mbr.bin";
        dialog.InitialDir = mount.path("");
        vcl_testing::ModalDriver driver;
        way.enter(driver);
        driver.Cancel();
        Heartbeat beat;
        dialog.Execute();
        EXPECT_FALSE(driver.timedOut());
        EXPECT_LT(beat.longestMs(), WindowHangGuardMs);
        ASSERT_EQ(driver.seen().size(), 2u);
        EXPECT_EQ(driver.seen()[1].folder, mount.path("hung"));
        EXPECT_TRUE(driver.seen()[1].status.contains(QStringLiteral("does not answer")));
        EXPECT_TRUE(mount.waitForCall("readdir", "/hung"));
        ExpectNoCallByTheWindow(mount);
        ExpectAGoodFolderListed();
    }
    mount.unmount();
}

TEST_F(OpenDialogSlowFs, AFolderThatAnswersLateIsShownOnceItAnswers) {
    std::filesystem::create_directory(source.path() / "slow");
    source.write("slow/a.bin", {1});
    SlowMount mount(source, {"--list-delay", "3", "--slow", "slow"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("slow");
    Heartbeat beat;
    bool saidLate = false;
    QStringList rows;
    EXPECT_FALSE(Drive(dialog, [&](OpenDialogWindow& Shown) {
        saidLate = saidLate || Says(Shown, "does not answer");
        if (AwaitsListing(Shown)) {
            return false;
        }
        rows = Rows(Shown);
        EXPECT_TRUE(StatusOf(Shown).isEmpty()) << StatusOf(Shown).toStdString();
        Shown.reject();
        return true;
    }));
    EXPECT_TRUE(saidLate);
    EXPECT_EQ(rows, QStringList{QStringLiteral("a.bin")});
    EXPECT_LT(beat.longestMs(), WindowHangGuardMs);
    EXPECT_EQ(mount.count("readdir", "/slow"), 1);
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

// A second a call, so that a typed path takes seconds to look up.
TEST_F(OpenDialogSlowFs, APathTypedOnASlowMountIsLookedUpAside) {
    std::filesystem::create_directory(source.path() / "sub");
    source.write("sub/a.bin", {1});
    SlowMount mount(source, {"--attr-delay", "1"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = good.path().string();
    vcl_testing::ModalDriver driver;
    driver.ChooseFile(mount.path("sub/a.bin"));
    Heartbeat beat;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(dialog.FileName, mount.path("sub/a.bin"));
    EXPECT_LT(beat.longestMs(), WindowHangGuardMs);
    EXPECT_GE(mount.count("getattr", "/sub/a.bin"), 1);
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

// The user goes from a slow folder to one that hangs: the slow one's late
// names never show in the one now shown, which is still being read.
TEST_F(OpenDialogSlowFs, ALateListingForAFolderNoLongerShownIsDropped) {
    source.write("late.bin", {1});
    SlowMount slow(source, {"--list-delay", "2"});
    MOUNT_OR_SKIP(slow);
    ScratchFolder other;
    SlowMount hung(other, {"--list-delay", "-1"});
    ASSERT_TRUE(hung.mounted()) << hung.why();
    const Rescuer rescueHung([&] { hung.unmount(); }, HangGuard);
    dialog.InitialDir = slow.path("");
    QStringList rows;
    std::string folder;
    bool movedOn = false;
    EXPECT_FALSE(Drive(dialog, [&](OpenDialogWindow& Shown) {
        if (!movedOn) {
            NameBoxOf(Shown)->setText(QString::fromStdString(hung.path("")));
            OpenButtonOf(Shown)->click();
            movedOn = true;
            return false;
        }
        // Once the slow folder's call has ended and its answer has had its
        // turn at the window; the hung one's call still waits.
        if (CallsAside() > 1 ||
            FolderOf(Shown) != hung.path("").substr(0, hung.path("").size() - 1)) {
            return false;
        }
        QApplication::processEvents();
        rows = Rows(Shown);
        folder = FolderOf(Shown);
        EXPECT_TRUE(AwaitsListing(Shown));
        Shown.reject();
        return true;
    }));
    EXPECT_TRUE(rows.isEmpty()) << rows.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(slow.count("readdir", "/"), 1);
    EXPECT_TRUE(hung.waitForCall("readdir", "/"));
    ExpectNoCallByTheWindow(slow);
    ExpectNoCallByTheWindow(hung);
    hung.unmount();
    slow.unmount();
}

// A folder that hangs, shown again, holds no second call: the first one's
// answer would serve both.
TEST_F(OpenDialogSlowFs, AHungFolderShownAgainHoldsOneCall) {
    std::filesystem::create_directory(source.path() / "hung");
    SlowMount mount(source, {"--list-delay", "-1", "--slow", "hung"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("hung");
    for (int showing = 0; showing < 3; ++showing) {
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        dialog.Execute();
        EXPECT_EQ(CallsAside(), 1);
    }
    EXPECT_TRUE(mount.waitForCall("readdir", "/hung"));
    EXPECT_EQ(mount.count("readdir", "/hung"), 1);
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
    WaitForCallsToEnd();
}

// A typed path whose look-up hangs, asked for again and again (Return
// pressed each time the dialog says it does not answer), holds one call.
TEST_F(OpenDialogSlowFs, AHungPathAskedForAgainHoldsOneCall) {
    source.write("hung.bin", {1});
    SlowMount mount(source, {"--attr-delay", "-1", "--slow", "hung.bin"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = good.path().string();
    int asked = 0;
    int callsAfter = 0;
    EXPECT_FALSE(Drive(dialog, [&](OpenDialogWindow& Shown) {
        if (asked > 0 && !Says(Shown, "does not answer")) {
            return false;
        }
        if (asked == 3) {
            callsAfter = CallsAside();
            Shown.reject();
            return true;
        }
        NameBoxOf(Shown)->setText(QString::fromStdString(mount.path("hung.bin")));
        OpenButtonOf(Shown)->click();
        ++asked;
        return false;
    }));
    EXPECT_EQ(callsAfter, 1);
    EXPECT_TRUE(mount.waitForCall("getattr", "/hung.bin"));
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
    WaitForCallsToEnd();
}

TEST_F(OpenDialogSlowFs, ClosingAfterAHungListingWaitsForNothing) {
    std::filesystem::create_directory(source.path() / "hung");
    SlowMount mount(source, {"--list-delay", "-1", "--slow", "hung"});
    MOUNT_OR_SKIP(mount);
    auto shown = std::make_unique<TOpenDialog>(nullptr);
    shown->InitialDir = mount.path("hung");
    EXPECT_FALSE(Drive(*shown, [](OpenDialogWindow& Shown) {
        Shown.reject();
        return true;
    }));
    EXPECT_EQ(CallsAside(), 1);
    // The window goes at once, its listing left to its thread: had it
    // waited for the listing, that would have ended (with the mount taken
    // away by the rescue) before the window went.
    shown.reset();
    EXPECT_EQ(CallsAside(), 1) << "the window waited for its listing";
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
    WaitForCallsToEnd();
}

// Each hung folder holds a call; with eight held, the ninth is not asked
// and the dialog says why. Once the mount goes, all is as before.
TEST_F(OpenDialogSlowFs, NineHungFoldersTheNinthRefusedAndSaid) {
    std::vector<std::string> slow{"--list-delay", "-1", "--slow"};
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "hung" + std::to_string(i);
        std::filesystem::create_directory(source.path() / name);
        slow.push_back(name);
    }
    SlowMount mount(source, slow);
    MOUNT_OR_SKIP(mount);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        dialog.InitialDir = mount.path("hung" + std::to_string(i));
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        Heartbeat beat;
        dialog.Execute();
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_LT(beat.longestMs(), WindowHangGuardMs);
        const QString said = driver.seen()[0].status;
        EXPECT_EQ(said.contains(QStringLiteral("does not answer")), i < 9) << said.toStdString();
        EXPECT_EQ(said.contains(QStringLiteral("8 calls")), i == 9) << said.toStdString();
        EXPECT_EQ(CallsAside(), std::min(i, MostCallsAside));
    }
    for (int i = 1; i <= MostCallsAside; ++i) {
        EXPECT_TRUE(mount.waitForCall("readdir", "/hung" + std::to_string(i)));
    }
    EXPECT_EQ(mount.count("readdir", "/hung9"), 0);
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
    WaitForCallsToEnd();
    ExpectAGoodFolderListed();
}

TEST_F(OpenDialogSlowFs, AFileWhoseReadsHangIsListedWithoutAWait) {
    source.write("hung.bin", std::vector<std::uint8_t>(20000, 0x41));
    source.write("a.bin", {1});
    SlowMount mount(source, {"--read-delay", "-1", "--open-delay", "-1", "--slow", "hung.bin"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("");
    vcl_testing::ModalDriver driver;
    driver.Cancel();
    Heartbeat beat;
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].listed,
              (QStringList{QStringLiteral("a.bin"), QStringLiteral("hung.bin")}));
    EXPECT_LT(beat.longestMs(), WindowHangGuardMs);
    EXPECT_EQ(mount.count("readdir", "/"), 1);
    EXPECT_EQ(mount.count("open", "/hung.bin"), 0);
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

} // namespace
