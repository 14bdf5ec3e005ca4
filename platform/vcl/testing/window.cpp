#include "platform/vcl/testing/window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>

namespace vcl_testing {

bool ShowActive(TForm& Form, int TimeoutMs) {
    QWidget* window = Form.Handle();
    Form.Show();
    window->activateWindow();
    const QDeadlineTimer deadline(TimeoutMs);
    while (!window->isActiveWindow() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return window->isActiveWindow();
}

bool ResizeClient(TForm& Form, int Width, int Height, int TimeoutMs) {
    QWidget* window = Form.Handle();
    // What showing the window set off comes first.
    QApplication::processEvents();
    const QSize size(Width, Height);
    window->resize(size);
    const QDeadlineTimer deadline(TimeoutMs);
    while (window->size() != size && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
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
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    return QApplication::focusWidget();
}

} // namespace vcl_testing
