// SPDX-License-Identifier: MIT
#pragma once

// Drives the open dialog step by step, for tests that look at it or press
// its keys between the file system's answers: each step is tried every few
// milliseconds while the dialog is the active window, until it says it is
// done; then the next. A hang guard on a monotonic clock: a dialog still
// open when it runs out is closed, and which step was awaited is said on
// standard error. On a busy machine a step may take seconds to come.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/qt/open_dialog/open_dialog_window.h"

#include <functional>
#include <vector>

namespace vcl_testing {

// A step: true once done (the last one closes the dialog, or it is closed
// when the hang guard runs out).
using DialogStep = std::function<bool(OpenDialogWindow&)>;

// Shows `Dialog` and runs the steps on it; what Execute gave. `TimedOut`,
// when given, says whether the hang guard ran out.
bool StepThrough(TOpenDialog& Dialog, std::vector<DialogStep> Steps, bool* TimedOut = nullptr,
                 int HangGuardMs = 60000);

} // namespace vcl_testing
