// SPDX-License-Identifier: MIT
#include "platform/vcl/testing/window.h"

#include "platform/vcl/qt/widget.h"
#include "platform/vcl/testing/qt_widgets.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vcl_testing {

bool ShowActive(TForm& Form, int TimeoutMs) {
    QWidget* window = WidgetOf(Form.Widget());
    Form.Show();
    // Only a request: the window system answers with events, so the loop below has to process them
    // for isActiveWindow to turn true.
    window->activateWindow();
    const QDeadlineTimer deadline(TimeoutMs);
    while (!window->isActiveWindow() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked afresh, so a window that became active in the last round counts even if the deadline
    // has passed.
    return window->isActiveWindow();
}

bool ResizeClient(TForm& Form, int Width, int Height, int TimeoutMs) {
    QWidget* window = WidgetOf(Form.Widget());
    // What showing the window set off comes first.
    QApplication::processEvents();
    const QSize size(Width, Height);
    window->resize(size);
    const QDeadlineTimer deadline(TimeoutMs);
    while (window->size() != size && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Runs what the new size set off, such as layout, before the size is compared a last time.
    QApplication::processEvents();
    return window->size() == size;
}

QWidget* PressTab() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return nullptr;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    // sendEvent delivers at once, so the press may already have moved the focus; the release goes
    // to the widget that has it now.
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    return QApplication::focusWidget();
}

bool MemoLineInView(const TMemo& Memo, int Index) {
    const QPlainTextEdit* edit = QtEditOf(Memo);
    const QTextBlock block = edit->document()->findBlockByNumber(Index);
    QTextCursor first(block);
    QTextCursor last(block);
    last.movePosition(QTextCursor::EndOfBlock);
    const QRect shown = edit->viewport()->rect();
    // Both rectangles are in viewport coordinates and must fit whole. In a viewport 100 pixels
    // high, a cursor 16 high at y 90 ends at 105, past the last row of 99, so the line is not in
    // view.
    return shown.contains(edit->cursorRect(first)) && shown.contains(edit->cursorRect(last));
}

} // namespace vcl_testing
