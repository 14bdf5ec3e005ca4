// SPDX-License-Identifier: MIT
// What a text box without scroll bars shows as lines are added to it: the
// newest line, with the caret after it, as the classic edit control does;
// a long line wraps at the box's width, and no scroll bar ever shows.

#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"
#include "platform/vcl/testing/qt_widgets.h"
#include "platform/vcl/testing/read_back.h"
#include "platform/vcl/testing/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <memory>
#include <string>

namespace {

// A text box of the size and place that Korvel's form gives its own, shown.
class MemoView : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(184, 155, 736, 359);
        memo = new TMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(0, 152, 721, 121);
        ASSERT_TRUE(vcl_testing::ShowActive(*form));
        edit = QtEditOf(*memo);
    }

    // The lines that one read adds: a header, an empty line, and 446
    // printable characters that wrap over several rows of the box.
    void AddBatch() {
        std::string loader;
        for (int p = 0; p < 446; ++p) {
            loader += static_cast<char>(0x21 + p % 94);
        }
        memo->Lines->Add("Continut Loader - caractere");
        memo->Lines->Add("");
        memo->Lines->Add(loader);
        QApplication::processEvents();
    }

    bool LineInView(int Index) const { return vcl_testing::MemoLineInView(*memo, Index); }

    bool CaretAtEnd() const {
        const QTextCursor caret = edit->textCursor();
        return !caret.hasSelection() && caret.atEnd();
    }

    std::unique_ptr<TForm> form;
    TMemo* memo = nullptr;
    QPlainTextEdit* edit = nullptr;
};

TEST_F(MemoView, TheNewestLineIsInViewAfterEachBatch) {
    for (int batch = 0; batch < 3; ++batch) {
        SCOPED_TRACE(batch);
        AddBatch();
        EXPECT_TRUE(LineInView(3 * batch + 2));
        EXPECT_TRUE(CaretAtEnd());
    }
    // Three batches do not fit: the first has left the view for the last.
    EXPECT_FALSE(LineInView(0));
    EXPECT_EQ(vcl_testing::MemoLineCount(*memo), 9);
    EXPECT_FALSE(edit->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
    // The loader line takes several rows of the box, each within its width.
    const QTextBlock loader = edit->document()->findBlockByNumber(8);
    EXPECT_GT(loader.layout()->lineCount(), 1);
    for (int row = 0; row < loader.layout()->lineCount(); ++row) {
        EXPECT_LE(loader.layout()->lineAt(row).naturalTextWidth(), edit->viewport()->width());
    }
}

TEST_F(MemoView, TextTypedBeforeTheCaretWasMovedIsKept) {
    AddBatch();
    AddBatch();
    // The user goes back to the first line and types there.
    edit->setFocus();
    edit->setTextCursor(QTextCursor(edit->document()));
    for (const char c : std::string("typed ")) {
        const QString text(QLatin1Char{c});
        QKeyEvent press(QEvent::KeyPress, c == ' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier,
                        text);
        QApplication::sendEvent(edit, &press);
    }
    ASSERT_TRUE(LineInView(0));

    AddBatch();
    EXPECT_EQ(vcl_testing::MemoLine(*memo, 0), "typed Continut Loader - caractere");
    EXPECT_EQ(vcl_testing::MemoLineCount(*memo), 9);
    EXPECT_EQ(vcl_testing::MemoLine(*memo, 6), "Continut Loader - caractere");
    EXPECT_TRUE(LineInView(8));
    EXPECT_TRUE(CaretAtEnd());
}

} // namespace
