#pragma once

// Calls an event handler for the message loop. Qt is built without exception
// support, so nothing may unwind through its frames: an Exception is shown at
// once and the loop goes on; anything else ends the loop and leaves Run.

#include <exception>
#include <functional>

void CallEventHandler(const std::function<void()>& Handler) noexcept;

// The same for an exception already caught.
void HandleEventException(std::exception_ptr Escaped) noexcept;
