// SPDX-License-Identifier: MIT
#include "platform/vcl/memo.h"

#include "platform/vcl/qt/convert.h"
#include "platform/vcl/qt/widget.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QPlainTextEdit* NewEdit(QWidget* Parent) {
    auto* edit = new QPlainTextEdit(Parent);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves to the next control.
    edit->setTabChangesFocus(true);
    return edit;
}

// Each line is followed by a line break, so the document's last block is
// empty and no line; text that the user typed may lack the last break.
class MemoLines : public TStrings {
  public:
    explicit MemoLines(QPlainTextEdit* Edit) : edit_(Edit) {}

    int Add(const std::string& S) override {
        QTextCursor cursor(edit_->document());
        cursor.movePosition(QTextCursor::End);
        const int index = Count();
        if (!cursor.block().text().isEmpty()) {
            cursor.insertText(QStringLiteral("\n"));
        }
        cursor.insertText(ToQString(S) + QLatin1Char('\n'));
        // As the classic edit control does: the caret goes past the added
        // text and the view follows it, so that the newest line is in sight
        // of a box that has no scroll bars.
        edit_->moveCursor(QTextCursor::End);
        edit_->ensureCursorVisible();
        return index;
    }

  private:
    int Count() const {
        const QTextDocument* document = edit_->document();
        const int blocks = document->blockCount();
        return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
    }

    QPlainTextEdit* edit_;
};

} // namespace

TMemo::TMemo(TComponent* AOwner)
    : TControl(AOwner, HoldWidget(NewEdit(WidgetOf(TWinControl::OwnerWidget(AOwner))))),
      Lines(std::make_unique<MemoLines>(static_cast<QPlainTextEdit*>(WidgetOf(Widget())))) {}

TMemo::~TMemo() = default;
