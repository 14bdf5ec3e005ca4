// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Console key read in the manner of the DOS console library.

// Writes `screen` whole to standard output, then waits for one key press,
// without echo and without waiting for Enter. On a terminal the screen is
// written only once echo is off, so that a key pressed as soon as a prompt
// shows is not echoed. When standard input is not a terminal, one byte is
// read from it; at end of input, or on a read error, the wait ends at once.
// Returns 0 once the wait has ended, or the errno of the write that failed,
// and then does not wait.
//
// On a terminal the mode is given back when the wait ends, when a signal ends
// the program during it, and while the program is stopped (Ctrl-Z).
int getch(std::string_view screen);
