// SPDX-License-Identifier: MIT
#pragma once

// The widget behind a TButton. As on the system that the forms come from,
// Return and keypad Enter press the button that has the focus, as Space
// does; Qt's own button takes them only inside a dialog, as its default.

#include <QPushButton>

class QKeyEvent;

class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
