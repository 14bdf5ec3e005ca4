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

// What Qt's views ask of a model holds for the list's own rows too, in its
// folder of Qt's and in the folders of its own below, also in the columns
// that the detail view shows.
TEST(OpenDialogList, ItsRowsAreCellsAsQtsViewsTakeThem) {
    const ScratchFolder folder;
    folder.write("a.bin", {1});
    folder.write(Raw, {1});
    std::filesystem::create_directories(folder.path() / RawFolder / RawFolder);
    folder.write(RawFolder + "/" + Raw, {1});
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* list = new TOpenDialogList(&dialog);
    ASSERT_TRUE(list->Attach(dialog));
    const QListView* view = DialogParts(dialog).list;
    const std::string top = folder.path().string();
    const struct {
        std::string shown;
        int rows;
    } cases[] = {{top, 3}, {top + "/" + RawFolder, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        list->ShowFolder(c.shown, QStringLiteral("*.BIN"));
        ASSERT_TRUE(WaitFor([&] { return list->rowCount(view->rootIndex()) == c.rows; }));
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < list->columnCount(root); ++column) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
                const QModelIndex cell = list->index(row, column, root);
                ASSERT_TRUE(cell.isValid());
                EXPECT_EQ(list->parent(cell), root);
                EXPECT_EQ(list->sibling(row, 0, cell), list->index(row, 0, root));
                // Only a folder's name has rows below it.
                if (column > 0 || list->flags(cell).testFlag(Qt::ItemNeverHasChildren)) {
                    EXPECT_EQ(list->rowCount(cell), 0);
                    EXPECT_FALSE(list->hasChildren(cell));
                    EXPECT_FALSE(list->index(0, 0, cell).isValid());
                }
            }
            EXPECT_FALSE(list->index(row, list->columnCount(root), root).isValid());
        }
        EXPECT_FALSE(list->index(c.rows, 0, root).isValid());
        // The folder shown, in the detail view's other columns: no rows.
        const QModelIndex beside = root.siblingAtColumn(1);
        ASSERT_TRUE(beside.isValid());
        EXPECT_EQ(list->rowCount(beside), 0);
        EXPECT_FALSE(list->hasChildren(beside));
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
