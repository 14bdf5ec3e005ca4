// SPDX-License-Identifier: MIT
#pragma once

// Calls an event handler for the message loop. Qt is built without exception
// support, so nothing may unwind through its frames: whatever a handler
// raises is shown at once in the application's error display and the loop
// goes on. An Exception shows its Message, std::bad_alloc shows as
// EOutOfMemory, another std::exception its what(), anything else an empty
// message. Only when the display itself fails does the loop end, leaving Run
// with that failure.

#include <exception>
#include <functional>

void CallEventHandler(const std::function<void()>& Handler) noexcept;

// The same for an exception already caught.
void HandleEventException(std::exception_ptr Escaped) noexcept;
