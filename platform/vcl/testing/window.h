// SPDX-License-Identifier: MIT
#pragma once

// Windows for tests: a form shown as the active window, its client area
// resized as the user does, the Tab key as the user presses it. Every wait
// is bounded.

#include "platform/vcl/form.h"
#include "platform/vcl/memo.h"

#include <QWidget>

namespace vcl_testing {

// Shows the form and waits until it is the active window; false when it is
// not within `TimeoutMs`, a hang guard (a busy machine may take seconds).
bool ShowActive(TForm& Form, int TimeoutMs = 60000);

// Resizes the form's client area and waits until the window system has
// done it; false if it has not within `TimeoutMs`.
bool ResizeClient(TForm& Form, int Width, int Height, int TimeoutMs = 60000);

// Presses Tab in the widget that has the focus; returns the one that has it then.
QWidget* PressTab();

// Every row of the text box's line `Index`, its first character to its
// last, lies inside what the box shows.
bool MemoLineInView(const TMemo& Memo, int Index);

} // namespace vcl_testing
