// SPDX-License-Identifier: MIT
#pragma once

// A push button: its caption, and the event of a click. A click is the
// mouse's, or Space, Return or keypad Enter pressed while the button has the
// focus.

#include "platform/vcl/control.h"

#include <string>

class TButton : public TControl {
  public:
    explicit TButton(TComponent* AOwner);

    // An "&" marks the next character as the access key; "&&" is an "&".
    std::string Caption() const;
    void SetCaption(const std::string& Caption);

    // Called with the button as sender on each click, through the message
    // loop's handling of exceptions.
    TNotifyEvent OnClick;

    // Calls OnClick as a click does.
    void Click();
};
