// SPDX-License-Identifier: MIT
// The open dialog's list on a slow FUSE mount (tests/support/slow_fs.py)
// whose listing gives each name's kind, as network file systems do: the
// names show as soon as the folder's entries are read, and sizes and dates
// fill in as their answers come, without moving a row unless the list is
// sorted by what came. Without FUSE the tests report themselves skipped.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/slow_mount.h"

#include <gtest/gtest.h>

#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

QStringList Rows(const OpenDialogWindow& Shown) {
    QStringList rows;
    for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
        rows << ModelOf(Shown).NameAt(row).Shown();
    }
    return rows;
}

QStringList Sizes(const OpenDialogWindow& Shown) {
    QStringList sizes;
    for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
        sizes << ModelOf(Shown).index(row, FolderModel::SizeColumn).data().toString();
    }
    return sizes;
}

bool EveryDateIn(const OpenDialogWindow& Shown) {
    for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
        if (ModelOf(Shown).NameAt(row).modified == NoTime) {
            return false;
        }
    }
    return true;
}

bool AnyDateIn(const OpenDialogWindow& Shown) {
    for (int row = 0; row < ModelOf(Shown).rowCount(); ++row) {
        if (ModelOf(Shown).NameAt(row).modified != NoTime) {
            return true;
        }
    }
    return false;
}

#define MOUNT_OR_SKIP(mount)                                                                       \
    if (!(mount).mounted()) {                                                                      \
        GTEST_SKIP() << (mount).why();                                                             \
    }                                                                                              \
    const Rescuer rescue([&] { (mount).unmount(); })

class OpenDialogSteps : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(source.path() / "sub");
        source.write("a10.bin", {1, 2, 3});
        source.write("a2.bin", {1});
        source.write("b.bin", {1, 2});
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
    }

    // The window's thread (the test's own) asked the mount nothing.
    void ExpectNoCallByTheWindow(const SlowMount& Mount) const {
        EXPECT_EQ(Mount.callsBy(window), std::vector<FsCall>{});
    }

    const pid_t window = ::gettid();
    ScratchFolder source;
    TOpenDialog dialog{nullptr};
};

// Every name's look-up hangs: the names show all the same, in their order,
// with no size or date.
TEST_F(OpenDialogSteps, NamesShowWhileEveryLookUpOfThemHangs) {
    SlowMount mount(
        source, {"--typed", "--attr-delay", "-1", "--slow", "a10.bin", "a2.bin", "b.bin", "sub"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("");
    QStringList rows;
    QStringList sizes;
    bool dated = false;
    bool timedOut = false;
    vcl_testing::StepThrough(dialog, {[&](OpenDialogWindow& Shown) {
                                 if (ModelOf(Shown).rowCount() < 4) {
                                     return false;
                                 }
                                 rows = Rows(Shown);
                                 sizes = Sizes(Shown);
                                 dated = AnyDateIn(Shown);
                                 Shown.reject();
                                 return true;
                             }},
                             &timedOut, 60000);
    EXPECT_FALSE(timedOut) << "the names did not show within 60 s";
    EXPECT_EQ(rows, (QStringList{"sub", "a2.bin", "a10.bin", "b.bin"}));
    EXPECT_EQ(sizes, (QStringList{"", "", "", ""}));
    EXPECT_FALSE(dated);
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

// The first look-up slow, one that hangs after it: the details that came
// show while the listing still awaits the hung one, and it stays blank.
TEST_F(OpenDialogSteps, DetailsThatCameShowWhileAnotherHangs) {
    SlowMount mount(source,
                    {"--typed", "--attr-delay", "0.3", "--slow", "a2.bin", "--hang", "b.bin"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("");
    QStringList rows;
    QStringList sizes;
    std::vector<bool> dated;
    bool awaited = false;
    bool timedOut = false;
    vcl_testing::StepThrough(dialog, {[&](OpenDialogWindow& Shown) {
                                 if (ModelOf(Shown).rowCount() < 4) {
                                     return false;
                                 }
                                 dated.clear();
                                 for (int row = 0; row < 4; ++row) {
                                     dated.push_back(ModelOf(Shown).NameAt(row).modified != NoTime);
                                 }
                                 if (std::count(dated.begin(), dated.end(), true) < 3) {
                                     return false;
                                 }
                                 rows = Rows(Shown);
                                 sizes = Sizes(Shown);
                                 awaited = AwaitsListing(Shown);
                                 Shown.reject();
                                 return true;
                             }},
                             &timedOut, 60000);
    EXPECT_FALSE(timedOut) << "the sizes that came did not show within 60 s";
    EXPECT_EQ(rows, (QStringList{"sub", "a2.bin", "a10.bin", "b.bin"}));
    EXPECT_EQ(sizes, (QStringList{"", "1 byte", "3 bytes", ""}));
    EXPECT_EQ(dated, (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(awaited) << "the hung look-up was answered";
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

// Each look-up slow: by name, the rows stay where they first showed while
// their sizes come; by size, they move to their places as the sizes come.
TEST_F(OpenDialogSteps, RowsMoveOnlyWhereSortedByWhatCame) {
    SlowMount mount(
        source, {"--typed", "--attr-delay", "1", "--slow", "a10.bin", "a2.bin", "b.bin", "sub"});
    MOUNT_OR_SKIP(mount);
    dialog.InitialDir = mount.path("");
    const QStringList byName{"sub", "a2.bin", "a10.bin", "b.bin"};
    bool moved = false;
    bool sawBlank = false;
    QStringList sizes;
    bool timedOut = false;
    vcl_testing::StepThrough(dialog, {[&](OpenDialogWindow& Shown) {
                                 if (ModelOf(Shown).rowCount() < 4) {
                                     return false;
                                 }
                                 moved = moved || Rows(Shown) != byName;
                                 // The folder has no size; the files have.
                                 sawBlank = sawBlank || Sizes(Shown).mid(1).contains(QString());
                                 if (!EveryDateIn(Shown)) {
                                     return false;
                                 }
                                 sizes = Sizes(Shown);
                                 Shown.reject();
                                 return true;
                             }},
                             &timedOut, 60000);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(sawBlank) << "the names showed before their sizes";
    EXPECT_FALSE(moved);
    EXPECT_EQ(sizes, (QStringList{"", "1 byte", "3 bytes", "2 bytes"}));

    QStringList bySize;
    vcl_testing::StepThrough(
        dialog,
        {[&](OpenDialogWindow& Shown) {
             FilesOf(Shown)->sortByColumn(FolderModel::SizeColumn, Qt::AscendingOrder);
             return true;
         },
         [&](OpenDialogWindow& Shown) {
             if (ModelOf(Shown).rowCount() < 4 || !EveryDateIn(Shown)) {
                 return false;
             }
             bySize = Rows(Shown);
             FilesOf(Shown)->sortByColumn(FolderModel::NameColumn, Qt::AscendingOrder);
             Shown.reject();
             return true;
         }},
        &timedOut, 60000);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(bySize, (QStringList{"sub", "a2.bin", "b.bin", "a10.bin"}));
    ExpectNoCallByTheWindow(mount);
    mount.unmount();
}

} // namespace
