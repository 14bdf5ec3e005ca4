// SPDX-License-Identifier: MIT
#pragma once

// The main form, as the application's loop shows it: Run shows the main
// window and ends when it closes, and returns at once while there is none.

#include "platform/vcl/form.h"

namespace vcl_testing {

// Runs the application's loop and closes the form's window as soon as the
// loop runs: true when the loop ran and that close ended it. A loop that
// the close does not end is ended after 60 s, and false returned.
bool RunEndsWhenClosed(TForm& Form);

// Whether the application's Run returns without running its loop.
bool RunReturnsAtOnce();

} // namespace vcl_testing
