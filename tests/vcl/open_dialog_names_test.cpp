// SPDX-License-Identifier: MIT
// The open dialog gives the chosen file's path as the file system's bytes,
// whatever its name, beside decoys whose names are what a single-byte or a
// plain UTF-8 reading of it would turn it into; it shows a name that is not
// UTF-8 as desktops show it, speaks it by its bytes, and goes into, out of
// and back to a folder of such a name by its bytes.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/file_names.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/modal_driver.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QComboBox>
#include <QTreeView>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string Romanian = "d\xC8\x99";                            // "dș"
const std::string Cyrillic = "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA.bin"; // "диск.bin"
const std::string Accented = "caf\xC3\xA9.bin";                      // "café.bin"
const std::string Raw = "\xFF\xFE.bin";                              // not UTF-8
const std::string RawFolder = "dir\xE9";                             // not UTF-8

class OpenDialogNames : public testing::Test {
  protected:
    void SetUp() override {
        dialog.InitialDir = folder.path().string();
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
    }

    // Makes the files (names relative to the folder; a name with a "/"
    // lies in folders of its own) and gives the folder's path.
    std::string Lay(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            if (const auto slash = name.rfind('/'); slash != std::string::npos) {
                std::filesystem::create_directories(folder.path() / name.substr(0, slash));
            }
            folder.write(name, {1});
        }
        return folder.path().string();
    }

    ScratchFolder folder;
    TOpenDialog dialog{nullptr};
};

TEST_F(OpenDialogNames, ATypedPathIsTheFilesOwnBytes) {
    const struct {
        const char* name;
        std::string chosen;
        std::vector<std::string> decoys;
    } cases[] = {
        // Single-byte text has no "ș" and no Cyrillic letter: each becomes "?".
        {"Romanian folder", Romanian + "/mbr.bin", {"d?/mbr.bin"}},
        {"Cyrillic", Cyrillic, {"????.bin"}},
        // "é" as its single-byte code, E9, which is not UTF-8.
        {"accented", Accented, {"caf\xE9.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> files = c.decoys;
        files.push_back(c.chosen);
        const std::string path = Lay(files) + "/" + c.chosen;
        dialog.FileName = "mbr.bin";
        vcl_testing::ModalDriver typed;
        typed.ChooseFile(c.chosen);
        ASSERT_TRUE(dialog.Execute());
        EXPECT_FALSE(typed.timedOut());
        EXPECT_EQ(dialog.FileName, path);
    }
}

TEST_F(OpenDialogNames, ANameThatIsNotUtf8IsListedAsShownAndChosenAsItsBytes) {
    // "??" is what single-byte text makes of it, and EF BF BD twice what a
    // plain UTF-8 reading makes of it; "\xFF.txt" is not an image.
    const std::string top =
        Lay({Raw, "??.bin", "\xEF\xBF\xBD\xEF\xBF\xBD.bin", "a.bin", "\xFF.txt", "\xFE.BIN"});
    for (const bool activate : {false, true}) {
        SCOPED_TRACE(activate ? "activated in the list" : "selected, then Open");
        dialog.FileName = "mbr.bin";
        vcl_testing::ModalDriver driver;
        if (activate) {
            driver.ActivateListed(Raw);
        } else {
            driver.PickListed(Raw);
        }
        ASSERT_TRUE(dialog.Execute());
        EXPECT_FALSE(driver.timedOut());
        EXPECT_EQ(dialog.FileName, top + "/" + Raw);
        ASSERT_EQ(driver.seen().size(), 1u);
        // Each its own row, though two look alike.
        QStringList expected{QStringLiteral("??.bin"), QString::fromUtf16(u"\uFFFD\uFFFD.bin"),
                             QString::fromUtf16(u"\uFFFD\uFFFD.bin"), QStringLiteral("a.bin"),
                             QString::fromUtf16(u"\uFFFD.BIN")};
        expected.sort();
        EXPECT_EQ(driver.seen()[0].listed, expected);
    }
    // The next showing starts in the folder of that file and proposes it,
    // and Open there takes it by its bytes.
    vcl_testing::ModalDriver again;
    again.ChooseFile(Raw);
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(again.seen().size(), 1u);
    EXPECT_EQ(again.seen()[0].folder, top);
    EXPECT_EQ(dialog.FileName, top + "/" + Raw);
}

// A screen reader reads each row by a name of its own: "dir?" and a folder
// whose name has a byte E9 that is not UTF-8 are not both "dir?".
TEST_F(OpenDialogNames, EveryRowIsSpokenByANameOfItsOwn) {
    std::filesystem::create_directory(folder.path() / "dir?");
    std::filesystem::create_directory(folder.path() / RawFolder);
    std::filesystem::create_directory(folder.path() / "dir\xE8");
    QStringList spoken;
    vcl_testing::StepThrough(
        dialog, {[&](OpenDialogWindow& Shown) {
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(FilesOf(Shown));
            QAccessibleTableInterface* table = view != nullptr ? view->tableInterface() : nullptr;
            // The view lays its rows out once the window's
            // events have run.
            if (AwaitsListing(Shown) || table == nullptr || table->rowCount() < 3) {
                return false;
            }
            for (int row = 0; row < table->rowCount(); ++row) {
                spoken << table->cellAt(row, 0)->text(QAccessible::Name);
            }
            Shown.reject();
            return true;
        }});
    EXPECT_EQ(spoken, (QStringList{QStringLiteral("dir?"), QStringLiteral("dir\\xE8"),
                                   QStringLiteral("dir\\xE9")}));
}

TEST_F(OpenDialogNames, AFolderThatIsNotUtf8IsEnteredLeftAndComeBackTo) {
    const std::string top = Lay({RawFolder + "/inner.bin", RawFolder + "/sub/deep.bin", "b.bin"});
    const std::string inside = top + "/" + RawFolder;
    vcl_testing::ModalDriver driver;
    driver.EnterListed(RawFolder);
    driver.EnterListed("sub");
    // Up, as Backspace in the list goes: to the real parent, by its bytes.
    driver.EnterFolder("..");
    driver.PickListed("inner.bin");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(dialog.FileName, inside + "/inner.bin");
    ASSERT_EQ(driver.seen().size(), 4u);
    EXPECT_EQ(driver.seen()[0].folder, top);
    EXPECT_EQ(driver.seen()[1].folder, inside);
    EXPECT_EQ(driver.seen()[1].rows,
              (QStringList{QStringLiteral("sub"), QStringLiteral("inner.bin")}));
    EXPECT_EQ(driver.seen()[2].folder, inside + "/sub");
    EXPECT_EQ(driver.seen()[3].folder, inside);

    // The next showing starts there, by its bytes; the folder box names it
    // as shown, with its parents to go to.
    std::vector<QString> lookIn;
    EXPECT_FALSE(vcl_testing::StepThrough(dialog, {[&](OpenDialogWindow& Shown) {
                                              if (AwaitsListing(Shown)) {
                                                  return false;
                                              }
                                              EXPECT_EQ(FolderOf(Shown), inside);
                                              const auto* box = Shown.findChild<QComboBox*>();
                                              for (int i = 0; box != nullptr && i < box->count();
                                                   ++i) {
                                                  lookIn.push_back(box->itemText(i));
                                              }
                                              Shown.reject();
                                              return true;
                                          }}));
    ASSERT_GE(lookIn.size(), 2u);
    EXPECT_EQ(lookIn[0], ShownName(inside));
    EXPECT_EQ(lookIn[1], ShownName(top));
    EXPECT_EQ(lookIn.back(), QStringLiteral("/"));
}

// Open with a folder selected goes into it: a folder is never the file
// chosen.
TEST_F(OpenDialogNames, OpenWithAFolderSelectedGoesIntoIt) {
    const std::string top = Lay({RawFolder + "/a.bin"});
    vcl_testing::ModalDriver driver;
    driver.PickListed(RawFolder);
    driver.PickListed("a.bin");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, top + "/" + RawFolder + "/a.bin");
}

// A folder deeper than the kernel takes a path is listed by its names, and
// a file there is chosen: the read opens it by its parts.
TEST_F(OpenDialogNames, AFilePastTheLongestPathIsChosen) {
    const DeepFolder deep(folder.path().string(), PATH_MAX + 200);
    ASSERT_TRUE(deep.made());
    dialog.InitialDir = deep.path();
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "typed" : "picked");
        dialog.FileName = "mbr.bin";
        vcl_testing::ModalDriver driver;
        if (typed) {
            driver.ChooseFile("a.bin");
        } else {
            driver.ActivateListed("a.bin");
        }
        EXPECT_TRUE(dialog.Execute());
        EXPECT_FALSE(driver.timedOut());
        ASSERT_EQ(driver.seen().size(), 1u);
        EXPECT_EQ(driver.seen()[0].folder, deep.path());
        EXPECT_EQ(driver.seen()[0].listed, QStringList{QStringLiteral("a.bin")});
        EXPECT_EQ(dialog.FileName, deep.path() + "/a.bin");
    }
}

} // namespace
