// SPDX-License-Identifier: MIT
#pragma once

// A program started with a standard descriptor closed (`program 2>&-`) would
// have the first file that Qt opens take its number: with standard error
// closed, the X connection became descriptor 2, and Qt's next warning went
// into it and broke it, so that no window ever showed.

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null, so
// that nothing opened later takes their place. Called before Qt opens
// anything.
void OpenClosedStandardDescriptors();
