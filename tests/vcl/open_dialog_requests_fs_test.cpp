// SPDX-License-Identifier: MIT
// The open dialog's requests on slow and hung file systems (a FUSE mount of
// tests/support/slow_fs.py): an answer that comes for what the user has
// left chooses nothing and says nothing, every wait is said for as long as
// it lasts, and every call still stuck shows by its thread's name. Without
// FUSE the tests report themselves skipped. The window's thread asks the
// mount nothing, as the mount's record of each call's thread shows.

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
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

#define MOUNT_OR_SKIP(mount)                                                                       \
    if (!(mount).mounted()) {                                                                      \
        GTEST_SKIP() << (mount).why();                                                             \
    }                                                                                              \
    const Rescuer rescue([&] { (mount).unmount(); })

// The names of this process's threads.
std::vector<std::string> ThreadNames() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    return names;
}

void WaitForCallsToEnd() {
    const auto until = std::chrono::steady_clock::now() + HangGuard;
    while (CallsAside() > 0 && std::chrono::steady_clock::now() < until) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(CallsAside(), 0);
}

class OpenDialogRequestsFs : public testing::Test {
  protected:
    void SetUp() override {
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
        std::filesystem::create_directory(good.path() / "other");
        good.write("other/x.bin", {1});
    }
    // The window's thread (the test's own) asked the mount nothing.
    void ExpectNoCallByTheWindow(const SlowMount& Mount) const {
        EXPECT_EQ(Mount.callsBy(window), std::vector<FsCall>{});
    }

    const pid_t window = ::gettid();
    ScratchFolder source;
    ScratchFolder good;
    TOpenDialog dialog{nullptr};
};

// A typed path whose look-up is slow, then another folder entered and a file
// selected there: when the mount answers, the dialog neither closes on the
// path left nor speaks of it.
TEST_F(OpenDialogRequestsFs, ALookUpLeftForAnotherFolderChoosesNothing) {
    source.write("slow.bin", {1});
    SlowMount mount(source, {"--attr-delay", "3", "--slow", "slow.bin"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = good.path().string();
    const std::string other = (good.path() / "other").string();
    QString said;
    bool stayed = false;
    bool timedOut = false;
    const bool chosen = vcl_testing::StepThrough(
        dialog,
        {[](OpenDialogWindow& Shown) { return !AwaitsListing(Shown) && !Waiting(Shown); },
         [&](OpenDialogWindow& Shown) {
             NameBoxOf(Shown)->setText(QString::fromStdString(mount.path("slow.bin")));
             OpenButtonOf(Shown)->click();
             return true;
         },
         [](OpenDialogWindow& Shown) {
             if (!StatusOf(Shown).contains(QStringLiteral("slow.bin does not answer"))) {
                 return false;
             }
             FilesOf(Shown)->setFocus();
             FilesOf(Shown)->setCurrentIndex(ModelOf(Shown).index(
                 ModelOf(Shown).RowOf("other").value_or(-1), FolderModel::NameColumn));
             QTest::keyClick(FilesOf(Shown), Qt::Key_Return);
             return true;
         },
         [&](OpenDialogWindow& Shown) {
             if (AwaitsListing(Shown) || FolderOf(Shown) != other) {
                 return false;
             }
             FilesOf(Shown)->setCurrentIndex(ModelOf(Shown).index(
                 ModelOf(Shown).RowOf("x.bin").value_or(-1), FolderModel::NameColumn));
             return true;
         },
         // The mount has answered, and its answer has had its turn.
         [&](OpenDialogWindow& Shown) {
             if (CallsAside() > 0) {
                 return false;
             }
             QApplication::processEvents();
             stayed = Shown.isVisible();
             said = StatusOf(Shown);
             Shown.reject();
             return true;
         }},
        &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(chosen) << dialog.FileName;
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(said.contains(QStringLiteral("slow.bin"))) << said.toStdString();
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

// A listed file chosen on a slow mount is looked up again (it may have gone
// since the listing), and the wait is said, then said late, until it
// answers and the file is chosen.
TEST_F(OpenDialogRequestsFs, AListedNameChosenOnASlowMountIsLookedUpAndTheWaitSaid) {
    source.write("a.bin", {1});
    SlowMount mount(source, {"--attr-delay", "3", "--slow", "a.bin"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("");
    QStringList said;
    bool timedOut = false;
    const bool chosen =
        vcl_testing::StepThrough(dialog,
                                 {[](OpenDialogWindow& Shown) {
                                      if (AwaitsListing(Shown) || !ModelOf(Shown).RowOf("a.bin")) {
                                          return false;
                                      }
                                      FilesOf(Shown)->setFocus();
                                      FilesOf(Shown)->setCurrentIndex(ModelOf(Shown).index(
                                          *ModelOf(Shown).RowOf("a.bin"), FolderModel::NameColumn));
                                      QTest::keyClick(FilesOf(Shown), Qt::Key_Return);
                                      return true;
                                  },
                                  [&](OpenDialogWindow& Shown) {
                                      if (said.isEmpty() || said.last() != StatusOf(Shown)) {
                                          said << StatusOf(Shown);
                                      }
                                      return false;
                                  }},
                                 &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName, mount.path("a.bin"));
    EXPECT_EQ(said, (QStringList{QStringLiteral("Looking for a.bin..."),
                                 QStringLiteral("a.bin does not answer. You can go up, go "
                                                "elsewhere or cancel.")}));
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

// A hung folder shown again is said not to answer at each showing, and its
// call shows by name among the threads.
TEST_F(OpenDialogRequestsFs, AHungFolderShownAgainIsSaidNotToAnswerEachTime) {
    std::filesystem::create_directory(source.path() / "hung");
    SlowMount mount(source, {"--list-delay", "-1", "--slow", "hung"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("hung");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        vcl_testing::ModalDriver driver;
        driver.Cancel();
        dialog.Execute();
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].status,
                  QStringLiteral("hung does not answer. You can go up, go elsewhere or cancel."));
    }
    const std::vector<std::string> names = ThreadNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "korvel listing"), names.end());
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
    WaitForCallsToEnd();
}

// A mount whose changes the kernel does not tell (a FUSE or network file
// system changed by its server): F5 lists the folder again, its names shown
// meanwhile, and nothing said until the listing is late.
TEST_F(OpenDialogRequestsFs, F5ListsTheFolderAgain) {
    source.write("a.bin", {1});
    SlowMount mount(source, {"--list-delay", "2"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("");
    bool timedOut = false;
    QStringList rows;
    QStringList said;
    vcl_testing::StepThrough(dialog,
                             {[&](OpenDialogWindow& Shown) {
                                  if (AwaitsListing(Shown) || ModelOf(Shown).rowCount() != 1) {
                                      return false;
                                  }
                                  source.write("b.bin", {1});
                                  QTest::keyClick(FilesOf(Shown), Qt::Key_F5);
                                  return true;
                              },
                              [&](OpenDialogWindow& Shown) {
                                  said << StatusOf(Shown);
                                  // The names shown stay until the new ones come (which
                                  // may be before their details).
                                  if (AwaitsListing(Shown) || ModelOf(Shown).rowCount() != 2) {
                                      EXPECT_GE(ModelOf(Shown).rowCount(), 1);
                                      return false;
                                  }
                                  for (int row = 0; row < 2; ++row) {
                                      rows << ModelOf(Shown).NameAt(row).Shown();
                                  }
                                  Shown.reject();
                                  return true;
                              }},
                             &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin")}));
    said.removeDuplicates();
    said.removeAll(QString());
    for (const QString& line : said) {
        EXPECT_TRUE(line.endsWith(QStringLiteral(" does not answer. You can go up, go elsewhere "
                                                 "or cancel.")))
            << line.toStdString();
    }
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

} // namespace
