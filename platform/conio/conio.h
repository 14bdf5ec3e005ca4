// SPDX-License-Identifier: MIT
#pragma once

// Console key read in the manner of the DOS console library.

// Waits for one key press and returns its first byte (0 to 255), without echo
// and without waiting for Enter. Everything written to standard output is
// flushed first; when that fails, -1 is returned at once, without a wait,
// with errno telling why and standard output's error indicator set. When
// standard input is not a terminal, one byte is read from it; at end of
// input, or on a read error, -1 is returned at once.
//
// On a terminal the mode is given back when the wait ends, when a signal ends
// the program during it, and while the program is stopped (Ctrl-Z).
int getch();
