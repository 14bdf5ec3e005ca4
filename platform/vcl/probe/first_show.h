#pragma once

// For the start-up benchmark: once the first window has been shown and
// painted, calls `Shown` and ends the message loop. Call after the
// application object exists.

#include <functional>

void QuitOnFirstShow(std::function<void()> Shown);

// Prints the wall-clock time in nanoseconds as "shown <ns>" on standard output.
void PrintShownTime();
