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

namespace {

const std::string Romanian = "d\xC8\x99";                            // "dș"
const std::string Cyrillic = "\xD0\xB4\xD0\xB8\xD1\x81\xD0\xBA.bin"; // "диск.bin"
const std::string Accented = "caf\xC3\xA9.bin";                      // "café.bin"
const std::string Raw = "\xFF\xFE.bin";                              // not UTF-8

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
                std::filesystem::create_directory(folder.path() / name.substr(0, slash));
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

} // namespace
