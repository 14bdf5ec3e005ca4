// SPDX-License-Identifier: MIT
// The open dialog's list in Qt's file dialog: the names that Qt leaves out
// are added with their name and an icon and nothing that would need a look
// at the file; and reading a folder's names leaves nothing open.

#include "platform/vcl/qt/dialog_internals.h"
#include "platform/vcl/qt/folder_names.h"
#include "platform/vcl/qt/open_dialog_list.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QListView>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Raw = "\xFF\xFE.bin";   // not UTF-8
const std::string RawFolder = "disc\xFF"; // not UTF-8

// Waits, at most 3 s, until `Done` holds.
bool WaitFor(const std::function<bool()>& Done) {
    const QDeadlineTimer deadline(3000);
    while (!Done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

TEST(OpenDialogList, AddedNamesHaveTheirNameAndIconAndNoOtherColumn) {
    const ScratchFolder folder;
    folder.write("a.bin", {1, 2, 3});
    folder.write(Raw, {1, 2, 3});
    std::filesystem::create_directory(folder.path() / RawFolder);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* list = new TOpenDialogList(&dialog);
    ASSERT_TRUE(list->Attach(dialog));
    list->ShowFolder(folder.path().string(), QStringLiteral("*.BIN"));
    const QModelIndex root = DialogParts(dialog).list->rootIndex();
    ASSERT_TRUE(WaitFor([&] { return list->rowCount(root) == 3; }));

    const struct {
        QString name;
        bool folder;
    } added[] = {{QString::fromUtf16(u"disc\xDCFF"), true},
                 {QString::fromUtf16(u"\xDCFF\xDCFE.bin"), false}};
    ASSERT_EQ(list->columnCount(root), 4); // name, size, type, date
    for (int row = 0; row < 3; ++row) {
        const QModelIndex name = list->index(row, 0, root);
        if (!list->IsAdded(name)) {
            EXPECT_EQ(name.data().toString(), QStringLiteral("a.bin"));
            EXPECT_FALSE(list->index(row, 1, root).data().toString().isEmpty()); // its size
            continue;
        }
        const int at = row - 1;
        ASSERT_GE(at, 0);
        SCOPED_TRACE(at);
        EXPECT_EQ(name.data().toString(), added[at].name);
        EXPECT_FALSE(name.data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_EQ(list->flags(name).testFlag(Qt::ItemNeverHasChildren), !added[at].folder);
        for (int column = 1; column < 4; ++column) {
            EXPECT_FALSE(list->index(row, column, root).data().isValid()) << "column " << column;
        }
    }
}

TEST(FolderNames, AreTheFoldersEntriesWithoutHiddenOnesInTheOrderOfTheirBytes) {
    const ScratchFolder folder;
    for (const std::string& name :
         {std::string("b.bin"), Raw, std::string(".hidden"), std::string("A.BIN")}) {
        folder.write(name, {1});
    }
    std::filesystem::create_directory(folder.path() / RawFolder);
    std::filesystem::create_directory_symlink(folder.path() / RawFolder, folder.path() / "link");
    const std::vector<TFolderName> expected{
        {"A.BIN", false}, {"b.bin", false}, {RawFolder, true}, {"link", true}, {Raw, false}};
    EXPECT_EQ(ReadFolderNames(folder.path().string()), expected);
    EXPECT_TRUE(ReadFolderNames(folder.path().string() + "/gone").empty());
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

TEST(FolderNames, ReadingAFolderLeavesNoDescriptorOpen) {
    const ScratchFolder folder;
    folder.write("a.bin", {1});
    const std::size_t before = OpenDescriptors();
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(ReadFolderNames(folder.path().string()).size(), 1u);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

} // namespace
