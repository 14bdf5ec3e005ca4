// SPDX-License-Identifier: MIT
#pragma once

// Calls an event handler for the message loop. Qt is built without exception
// support, so nothing may unwind through its frames: whatever a handler
// raises is shown at once in the application's error display and the loop
// goes on. An Exception shows its Message, std::bad_alloc shows as
// EOutOfMemory, another std::exception its what(), anything else an empty
// message. Only when the display itself fails does the loop end, leaving Run
// with that failure.
//
// One handler runs at a time. While one runs, its modal dialog's loop takes
// the window's input, yet a press can still come in by another way (an
// accessibility action, a programmatic click); such a call is dropped, so
// that no handler starts again before it has ended, nor while what one
// raised is shown.

#include "platform/vcl/exception.h"

#include <exception>
#include <functional>

// Where what a handler raises is shown, and what ends the loop when that
// display fails in turn: the application's, which it hands in when it is
// made.
struct TEventErrorDisplay {
    void (*Show)(Exception* E) = nullptr;
    void (*Escape)(std::exception_ptr Escaped) = nullptr;
};
void SetEventErrorDisplay(TEventErrorDisplay Display) noexcept;

void CallEventHandler(const std::function<void()>& Handler) noexcept;

// The same for an exception already caught.
void HandleEventException(std::exception_ptr Escaped) noexcept;
