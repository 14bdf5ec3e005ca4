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

#include <exception>
#include <functional>

void CallEventHandler(const std::function<void()>& Handler) noexcept;

// The same for an exception already caught.
void HandleEventException(std::exception_ptr Escaped) noexcept;
