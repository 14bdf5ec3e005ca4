// SPDX-License-Identifier: MIT
#pragma once

// Drives the open dialog step by step, for tests that look at it or press
// its keys between the file system's answers: each step is tried every few
// milliseconds while the dialog is the active window, until it says it is
// done; then the next. Bounded: a dialog still open at the time limit is
// closed.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"

#include <functional>
#include <vector>

namespace vcl_testing {

// A step: true once done (the last one closes the dialog, or it is closed
// when the time runs out).
using DialogStep = std::function<bool(OpenDialogWindow&)>;

// Shows `Dialog` and runs the steps on it; what Execute gave. `timedOut`,
// when given, says whether the time ran out.
bool StepThrough(TOpenDialog& Dialog, std::vector<DialogStep> Steps, bool* TimedOut = nullptr,
                 int TimeoutMs = 8000);

} // namespace vcl_testing
