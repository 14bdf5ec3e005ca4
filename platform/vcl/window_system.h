// SPDX-License-Identifier: MIT
#pragma once

// Starting Qt's window system. Where Qt cannot start it (no display to
// connect to, no platform plugin that loads) it would abort the process with
// a core dump and a screenful of advice; a program on the layer instead ends
// with one line on standard error that names the cause, such as
// "<program>: cannot connect to the display ":1"", and exit status 1.

#include <functional>

// Opens the standard descriptors that are closed on /dev/null
// (standard_descriptors.h), then calls `Make`, which constructs the Qt
// application. Qt's own messages meanwhile are held back; they are passed on
// once the start has succeeded.
void StartWindowSystem(const std::function<void()>& Make);
