// SPDX-License-Identifier: MIT
// The open dialog gives the chosen file's path as the file system's bytes,
// whatever its name: each name beside a decoy whose name is what a
// single-byte or a plain UTF-8 reading of it would turn it into.

#include "platform/vcl/open_dialog.h"

#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::string Romanian = "d\xC8\x99";                            // "dș"
const std::string Cyrillic = "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA.bin"; // "диск.bin"
const std::string Accented = "caf\xC3\xA9.bin";                      // "café.bin"
const std::string Raw = "\xFF\xFE.bin";                              // not UTF-8
const std::string RawFolder = "disc\xFF";                            // not UTF-8
const std::string RawInner = "\xFEinner";                            // not UTF-8

class OpenDialogNames : public testing::Test {
  protected:
    void SetUp() override {
        dialog.InitialDir = folder.path().string();
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
    }
    // Makes the files (names relative to the folder; a name with a "/"
    // lies in a folder of its own) and gives the folder's path.
    std::string Lay(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            const auto slash = name.find('/');
            if (slash != std::string::npos) {
                std::filesystem::create_directories(folder.path() /
                                                    name.substr(0, name.rfind('/')));
            }
            folder.write(name, {1});
        }
        return folder.path().string();
    }

    ScratchFolder folder;
    TOpenDialog dialog{nullptr};
    vcl_testing::ModalDriver driver;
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
        vcl_testing::ModalDriver typed;
        typed.ChooseFile(path);
        ASSERT_TRUE(dialog.Execute());
        EXPECT_FALSE(typed.timedOut());
        EXPECT_EQ(dialog.FileName, path);
    }
}

TEST_F(OpenDialogNames, ANameThatIsNotUtf8IsListedAndChosenAsItsBytes) {
    // "??" is what single-byte text makes of it, and EF BF BD twice what a
    // plain UTF-8 reading makes of it; "\xFF.txt" is not an image.
    const std::string folderPath =
        Lay({Raw, "??.bin", "\xEF\xBF\xBD\xEF\xBF\xBD.bin", "a.bin", "\xFF.txt", "\xFE.BIN"});
    driver.PickListed(Raw);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(dialog.FileName, folderPath + "/" + Raw);

    ASSERT_EQ(driver.seen().size(), 1u);
    QStringList listed = driver.seen()[0].listed;
    QStringList expected{QStringLiteral("??.bin"), QString::fromUtf16(u"\uFFFD\uFFFD.bin"),
                         QStringLiteral("a.bin"), QString::fromUtf16(u"\xDCFE.BIN"),
                         QString::fromUtf16(u"\xDCFF\xDCFE.bin")};
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(OpenDialogNames, ANameThatIsNotUtf8IsChosenByActivatingItInTheList) {
    const std::string folderPath = Lay({Raw, "??.bin", "a.bin"});
    driver.ActivateListed(Raw);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(dialog.FileName, folderPath + "/" + Raw);
    // The dialog is still in the folder, not at the top of the file system.
    vcl_testing::ModalDriver again;
    again.Cancel();
    dialog.Execute();
    ASSERT_EQ(again.seen().size(), 1u);
    EXPECT_EQ(again.seen()[0].folder, folderPath);
    // What the last showing chose is not what a later one gives.
    vcl_testing::ModalDriver typed;
    typed.ChooseFile("a.bin");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, folderPath + "/a.bin");
}

// A folder whose name is UTF-8 is entered as Qt's dialog enters it, and the
// names in it that are not UTF-8 are listed there too.
TEST_F(OpenDialogNames, InAFolderOfQtsOwnEveryNameIsListedAndChosen) {
    const std::string top = Lay({"plain/" + Raw, "plain/a.bin"});
    const struct {
        const char* name;
        std::string file;
        bool activate; // else selected and Open pressed
    } cases[] = {
        {"a name that is not UTF-8", Raw, false},
        {"a name of Qt's own, activated", "a.bin", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.FileName = "mbr.bin"; // a full path would start in its folder
        vcl_testing::ModalDriver inside;
        inside.EnterListed("plain");
        if (c.activate) {
            inside.ActivateListed(c.file);
        } else {
            inside.PickListed(c.file);
        }
        ASSERT_TRUE(dialog.Execute());
        EXPECT_FALSE(inside.timedOut());
        EXPECT_EQ(dialog.FileName, top + "/plain/" + c.file);
    }
}

// Open with a folder that is not UTF-8 selected goes into it, as Qt's
// dialog goes into a folder of its own: the folder is never the file chosen.
TEST_F(OpenDialogNames, OpenWithAFolderSelectedDoesNotChooseIt) {
    Lay({RawFolder + "/a.bin"});
    vcl_testing::ModalDriver picked(1500);
    picked.PickListed(RawFolder);
    EXPECT_FALSE(dialog.Execute());
    // Still open when the driver gave up on it.
    EXPECT_TRUE(picked.timedOut());
    EXPECT_EQ(dialog.FileName, "mbr.bin");
}

TEST_F(OpenDialogNames, AProposedNameAndFolderAreShownAsTheirText) {
    const std::string inside = Lay({Romanian + "/" + Cyrillic}) + "/" + Romanian;
    const struct {
        const char* name;
        std::string proposed;
    } cases[] = {{"Cyrillic", Cyrillic}, {"not UTF-8", Raw}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.InitialDir = inside;
        dialog.FileName = c.proposed;
        vcl_testing::ModalDriver look;
        look.Cancel();
        dialog.Execute();
        ASSERT_EQ(look.seen().size(), 1u);
        EXPECT_EQ(look.seen()[0].folder, inside);
        EXPECT_EQ(look.seen()[0].text, c.proposed);
    }
}

TEST_F(OpenDialogNames, NamesThatComeAndGoBetweenShowingsAreListedAsTheyAreNow) {
    const std::string folderPath = Lay({Raw, "a.bin"});
    vcl_testing::ModalDriver first;
    first.Cancel();
    dialog.Execute();
    ASSERT_EQ(first.seen().size(), 1u);
    EXPECT_TRUE(first.seen()[0].listed.contains(QString::fromUtf16(u"\xDCFF\xDCFE.bin")));

    std::filesystem::remove(folderPath + "/" + Raw);
    Lay({"\xFD.bin"});
    vcl_testing::ModalDriver second;
    second.Cancel();
    dialog.Execute();
    ASSERT_EQ(second.seen().size(), 1u);
    EXPECT_EQ(second.seen()[0].listed,
              (QStringList{QStringLiteral("a.bin"), QString::fromUtf16(u"\xDCFD.bin")}));
}

// Folders whose names are not UTF-8, which Qt's dialog cannot list nor go
// to, are listed, entered and their files chosen, at any depth.
TEST_F(OpenDialogNames, AFolderThatIsNotUtf8IsListedEnteredAndItsFilesChosen) {
    const std::string top =
        Lay({RawFolder + "/" + RawInner + "/" + Raw, RawFolder + "/" + RawInner + "/deep.bin",
             RawFolder + "/a.bin", RawFolder + "/notes.txt", "b.bin"});
    const QString rawFolder = QString::fromUtf16(u"disc\xDCFF");
    const QString rawInner = QString::fromUtf16(u"\xDCFEinner");
    driver.EnterListed(RawFolder);
    driver.EnterListed(RawInner);
    driver.PickListed(Raw);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(dialog.FileName, top + "/" + RawFolder + "/" + RawInner + "/" + Raw);
    ASSERT_EQ(driver.seen().size(), 3u);
    EXPECT_EQ(driver.seen()[0].folder, top);
    EXPECT_EQ(driver.seen()[0].listed, (QStringList{QStringLiteral("b.bin"), rawFolder}));
    EXPECT_EQ(driver.seen()[1].folder, top + "/" + RawFolder);
    // The filter holds for files, not for folders.
    EXPECT_EQ(driver.seen()[1].listed, (QStringList{QStringLiteral("a.bin"), rawInner}));
    EXPECT_EQ(driver.seen()[2].folder, top + "/" + RawFolder + "/" + RawInner);
    EXPECT_EQ(driver.seen()[2].listed,
              (QStringList{QStringLiteral("deep.bin"), QString::fromUtf16(u"\xDCFF\xDCFE.bin")}));
}

TEST_F(OpenDialogNames, ANameTypedInOrIntoAFolderThatIsNotUtf8IsChosen) {
    const std::string top = Lay({RawFolder + "/a.bin", RawFolder + "/" + RawInner + "/" + Raw});
    const struct {
        const char* name;
        std::vector<std::string> typed; // folders entered, then the file
        std::string chosen;
    } cases[] = {
        {"the whole path", {top + "/" + RawFolder + "/a.bin"}, top + "/" + RawFolder + "/a.bin"},
        {"a name in the folder",
         {top + "/" + RawFolder, "a.bin"},
         top + "/" + RawFolder + "/a.bin"},
        {"a folder's name, then a file's",
         {top + "/" + RawFolder, RawInner, Raw},
         top + "/" + RawFolder + "/" + RawInner + "/" + Raw},
        {"a name that is not there yet",
         {top + "/" + RawFolder, "new.bin"},
         top + "/" + RawFolder + "/new.bin"},
        {"a path of folders from the folder shown, then a file's name",
         {top, RawFolder + "/" + RawInner, Raw},
         top + "/" + RawFolder + "/" + RawInner + "/" + Raw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vcl_testing::ModalDriver typed;
        for (std::size_t i = 0; i + 1 < c.typed.size(); ++i) {
            typed.EnterFolder(c.typed[i]);
        }
        typed.ChooseFile(c.typed.back());
        ASSERT_TRUE(dialog.Execute());
        EXPECT_FALSE(typed.timedOut());
        EXPECT_EQ(dialog.FileName, c.chosen);
    }
}

// Open with the name box empty in a folder that is not UTF-8 chooses
// nothing, as in Qt's own folders.
TEST_F(OpenDialogNames, OpenWithNoNameChoosesNothing) {
    Lay({RawFolder + "/a.bin"});
    vcl_testing::ModalDriver empty(1500);
    empty.EnterListed(RawFolder);
    empty.ChooseFile("");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(empty.timedOut());
    EXPECT_EQ(dialog.FileName, "mbr.bin");
}

TEST_F(OpenDialogNames, ItStartsInAFolderThatIsNotUtf8) {
    const std::string inside = Lay({RawFolder + "/a.bin"}) + "/" + RawFolder;
    const std::filesystem::path was = std::filesystem::current_path();
    const struct {
        const char* name;
        std::string initialDir;
    } cases[] = {{"the current folder", ""},
                 {"the initial folder", inside},
                 {"the initial folder through . and ..", inside + "/./../" + RawFolder + "/."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chdir(inside.c_str()), 0);
        dialog.InitialDir = c.initialDir;
        vcl_testing::ModalDriver look;
        look.Cancel();
        dialog.Execute();
        std::filesystem::current_path(was);
        ASSERT_EQ(look.seen().size(), 1u);
        EXPECT_EQ(look.seen()[0].folder, inside);
        EXPECT_EQ(look.seen()[0].listed, QStringList{QStringLiteral("a.bin")});
    }
}

} // namespace
