// SPDX-License-Identifier: MIT
#include "platform/vcl/qt/push_button.h"

#include <QKeyEvent>

void PushButton::keyPressEvent(QKeyEvent* Event) {
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    // Only the bare key: keypad Enter carries the keypad's flag and nothing
    // else, and a shifted or controlled Enter is left to whoever wants it.
    if (!enter || (Event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(Event);
        return;
    }
    Event->accept();
    // Pressed once per press: a held key's repeats do not click again.
    if (!Event->isAutoRepeat()) {
        click();
    }
}
