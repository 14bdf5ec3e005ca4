// SPDX-License-Identifier: MIT
// The open dialog by keyboard alone: it opens with the proposed name in the
// name box, which has the focus; Tab goes round every control in reading
// order; Return opens what the name box or the list's item names (a folder
// is gone into), Backspace in the list and Alt+Up go up, Escape cancels.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/folder_model.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"
#include "platform/vcl/testing/dialog_steps.h"
#include "platform/vcl/testing/open_dialog_parts.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using vcl_testing::DialogStep;

// Each test gets a fresh scratch folder and a dialog that starts in it. A test hands StepThrough a
// list of steps: ListedIn waits until a folder's names are there, and the steps between press keys
// through Key or read the window. What a step reads goes into locals of the test, to be checked
// once the dialog has closed.
class OpenDialogKeys : public testing::Test {
  protected:
    void SetUp() override {
        // "sub" comes after "a.bin" by name, so it is the list's first row only if folders go
        // before files. The tests count on that.
        std::filesystem::create_directory(folder.path() / "sub");
        folder.write("sub/in.bin", {1});
        folder.write("a.bin", {1});
        dialog.InitialDir = top;
        // No such file is written; the name is only a proposal.
        dialog.FileName = "mbr.bin";
        // The pattern is in capitals and the files are not: "a.bin" is listed only if case doesn't
        // count.
        dialog.Filter = "*.BIN";
    }

    // The key goes to the widget that has the focus at that moment, so a step sets the focus first
    // or relies on where the step before left it.
    static void Key(Qt::Key Which, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Which, Modifiers);
    }
    // Gives a step that holds once the listing has arrived and the window shows `Folder`; until
    // then it returns false. It belongs after each change of folder, or the next key could meet
    // the old rows. The name is captured by value because callers pass temporaries such as `top +
    // "/sub"`.
    static DialogStep ListedIn(const std::string& Folder) {
        return [Folder](OpenDialogWindow& Shown) {
            return !AwaitsListing(Shown) && FolderOf(Shown) == Folder;
        };
    }

    // The order of these three matters: `top` is initialised from `folder`, which must exist by
    // then.
    ScratchFolder folder;
    std::string top = folder.path().string();
    TOpenDialog dialog{nullptr};
};

TEST_F(OpenDialogKeys, ItOpensWithTheProposedNameInTheFocusedNameBox) {
    QString text;
    QString selected;
    bool focused = false;
    vcl_testing::StepThrough(dialog, {ListedIn(top), [&](OpenDialogWindow& Shown) {
                                          focused = QApplication::focusWidget() == NameBoxOf(Shown);
                                          text = NameBoxOf(Shown)->text();
                                          selected = NameBoxOf(Shown)->selectedText();
                                          Key(Qt::Key_Escape);
                                          return true;
                                      }});
    EXPECT_TRUE(focused);
    EXPECT_EQ(text, QStringLiteral("mbr.bin"));
    // Typing replaces it.
    EXPECT_EQ(selected, QStringLiteral("mbr.bin"));
}

TEST_F(OpenDialogKeys, TabGoesRoundEveryControlInReadingOrder) {
    std::vector<QWidget*> expected;
    std::vector<QWidget*> visited;
    vcl_testing::StepThrough(dialog, {ListedIn(top), [&](OpenDialogWindow& Shown) {
                                          // The name box has the focus at the start, so the first
                                          // Tab leaves it for the types. That is why it stands
                                          // last here: the eighth Tab must come back to it and
                                          // close the round.
                                          expected = {TypesOf(Shown),
                                                      OpenButtonOf(Shown),
                                                      CancelButtonOf(Shown),
                                                      Shown.findChild<QComboBox*>(),
                                                      Shown.findChild<QToolButton*>(),
                                                      Shown.findChild<QListWidget*>(),
                                                      static_cast<QWidget*>(FilesOf(Shown)),
                                                      static_cast<QWidget*>(NameBoxOf(Shown))};
                                          for (std::size_t i = 0; i < expected.size(); ++i) {
                                              Key(Qt::Key_Tab);
                                              visited.push_back(QApplication::focusWidget());
                                          }
                                          Shown.reject();
                                          return true;
                                      }});
    EXPECT_EQ(visited, expected);
}

// The way taken is top, "sub", top, the parent of top, and then "a.bin" in top by its full path.
TEST_F(OpenDialogKeys, ReturnBackspaceAltUpAndEscape) {
    std::vector<std::string> folders;
    // Return acts on the list's current row, so the list needs both the focus and a current index
    // before the key is pressed.
    const DialogStep inFiles = [&](OpenDialogWindow& Shown) {
        FilesOf(Shown)->setFocus();
        FilesOf(Shown)->setCurrentIndex(ModelOf(Shown).index(0, FolderModel::NameColumn));
        return true;
    };
    const bool chosen = vcl_testing::StepThrough(
        dialog, {ListedIn(top), inFiles,
                 // Return on the folder "sub", the list's first row, goes into it.
                 [&](OpenDialogWindow&) {
                     Key(Qt::Key_Return);
                     return true;
                 },
                 ListedIn(top + "/sub"),
                 // Backspace in the list goes up.
                 [&](OpenDialogWindow& Shown) {
                     folders.push_back(FolderOf(Shown));
                     // The focus is set again, as the step doesn't rely on where going into "sub"
                     // left it.
                     FilesOf(Shown)->setFocus();
                     Key(Qt::Key_Backspace);
                     return true;
                 },
                 ListedIn(top),
                 // Alt+Up from the name box goes up too; Backspace there edits.
                 [&](OpenDialogWindow& Shown) {
                     NameBoxOf(Shown)->setFocus();
                     NameBoxOf(Shown)->setText(QStringLiteral("a.binX"));
                     // Puts the cursor at the end with nothing selected, so Backspace takes off
                     // just the X and leaves "a.bin". Were it to go up as well, Alt+Up would end
                     // one folder too high and the next ListedIn would not hold.
                     NameBoxOf(Shown)->end(false);
                     Key(Qt::Key_Backspace);
                     Key(Qt::Key_Up, Qt::AltModifier);
                     return true;
                 },
                 ListedIn(std::filesystem::path(top).parent_path().string()),
                 // Return in the name box takes the path typed there.
                 [&](OpenDialogWindow& Shown) {
                     folders.push_back(FolderOf(Shown));
                     // The edited name is still in the box after the change of folder.
                     EXPECT_EQ(NameBoxOf(Shown)->text(), QStringLiteral("a.bin"));
                     NameBoxOf(Shown)->setFocus();
                     // The window now shows the parent of top, so the file is named by its full
                     // path.
                     NameBoxOf(Shown)->setText(QString::fromStdString(top + "/a.bin"));
                     Key(Qt::Key_Return);
                     return true;
                 }});
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName, top + "/a.bin");
    // The return to top is not recorded, only awaited, hence two entries.
    EXPECT_EQ(folders, (std::vector<std::string>{
                           top + "/sub", std::filesystem::path(top).parent_path().string()}));

    // Escape cancels, wherever the focus is.
    for (const bool inList : {false, true}) {
        SCOPED_TRACE(inList ? "in the list" : "in the name box");
        // Starts as true, so the check below passes only if StepThrough sets it to false. It shows
        // that the dialog ended by Escape and not by running out of time.
        bool timedOut = true;
        const bool again = vcl_testing::StepThrough(dialog,
                                                    {ListedIn(top),
                                                     [&](OpenDialogWindow& Shown) {
                                                         // Otherwise the focus stays in the name box, where
                                                         // the dialog puts it on opening.
                                                         if (inList) {
                                                             FilesOf(Shown)->setFocus();
                                                         }
                                                         Key(Qt::Key_Escape);
                                                         return true;
                                                     }},
                                                    &timedOut);
        EXPECT_FALSE(again);
        EXPECT_FALSE(timedOut);
    }
}

// Type-ahead: a letter typed in the list goes to the first name it begins.
TEST_F(OpenDialogKeys, ALetterTypedInTheListGoesToTheNameItBegins) {
    QString current;
    vcl_testing::StepThrough(dialog, {ListedIn(top), [&](OpenDialogWindow& Shown) {
                                          FilesOf(Shown)->setFocus();
                                          // No row is chosen beforehand. "sub" is the first row
                                          // but doesn't begin with the letter, so the current row
                                          // must become "a.bin", the second.
                                          Key(Qt::Key_A);
                                          current =
                                              FilesOf(Shown)->currentIndex().data().toString();
                                          Shown.reject();
                                          return true;
                                      }});
    EXPECT_EQ(current, QStringLiteral("a.bin"));
}

} // namespace
