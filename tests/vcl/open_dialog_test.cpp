// SPDX-License-Identifier: MIT
#include "platform/vcl/open_dialog.h"

#include "platform/vcl/testing/modal_driver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

class OpenDialog : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"a.bin", "B.BIN", "c.Bin", "notes.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        dialog.InitialDir = path;
        dialog.FileName = "mbr.bin";
        dialog.Filter = "*.BIN";
        dialog.Title = "Deschidere fisier Korvel";
    }

    QTemporaryDir folder;
    std::string path = folder.path().toStdString();
    TOpenDialog dialog{nullptr};
    vcl_testing::ModalDriver driver;
};

TEST_F(OpenDialog, ChoosingAFileGivesItsFullPath) {
    driver.ChooseFile(path + "/B.BIN");
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, path + "/B.BIN");
    ASSERT_EQ(driver.seen().size(), 1u);
    const vcl_testing::Seen& seen = driver.seen()[0];
    EXPECT_EQ(seen.kind, "file dialog");
    EXPECT_EQ(seen.caption, "Deschidere fisier Korvel");
    EXPECT_EQ(seen.folder, path);
    EXPECT_EQ(seen.text, "mbr.bin");
    EXPECT_EQ(seen.filters, QStringList{QStringLiteral("*.BIN")});
}

TEST_F(OpenDialog, TheFilterListsImagesWhateverTheCaseOfTheirExtension) {
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(
        driver.seen()[0].listed,
        (QStringList{QStringLiteral("B.BIN"), QStringLiteral("a.bin"), QStringLiteral("c.Bin")}));
}

TEST_F(OpenDialog, CancelGivesFalseAndKeepsTheFileName) {
    driver.Cancel();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "mbr.bin");
    EXPECT_FALSE(driver.timedOut());
}

// Said in the dialog, which stays open for another name: a choice that no
// open could read would end the command as if nothing had been chosen.
TEST_F(OpenDialog, ANameThatIsNotThereIsSaidAndTheDialogStaysOpen) {
    for (const std::string& typed : {std::string("gone.bin"), path + "/gone/a.bin"}) {
        SCOPED_TRACE(typed);
        vcl_testing::ModalDriver each;
        each.EnterFolder(typed);
        each.ChooseFile("a.bin");
        EXPECT_TRUE(dialog.Execute());
        EXPECT_FALSE(each.timedOut());
        ASSERT_EQ(each.seen().size(), 2u);
        EXPECT_TRUE(each.seen()[1].status.contains(QStringLiteral("no such file or folder")))
            << each.seen()[1].status.toStdString();
        EXPECT_EQ(dialog.FileName, path + "/a.bin");
        dialog.FileName = "mbr.bin";
    }
}

TEST_F(OpenDialog, WithoutTitleOrFolderItIsOpenInTheCurrentFolder) {
    dialog.Title.clear();
    dialog.InitialDir.clear();
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].caption, "Open");
    EXPECT_EQ(driver.seen()[0].folder, QDir::currentPath().toStdString());
}

// A folder named from the current one, or past the top, is shown as the
// system resolves it.
TEST_F(OpenDialog, ItShowsTheFolderThatItsInitialFolderNames) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const struct {
        std::string initial;
        std::string shown;
    } cases[] = {
        {"sub", path + "/sub"},
        {"./sub/..", path},
        {"/../.." + path, path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        dialog.InitialDir = c.initial;
        vcl_testing::ModalDriver each;
        each.Cancel();
        dialog.Execute();
        ASSERT_EQ(each.seen().size(), 1u);
        EXPECT_EQ(each.seen()[0].folder, c.shown);
    }
    QDir::setCurrent(was);
}

} // namespace
