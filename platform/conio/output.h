// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Writes all of `text` to standard output, resuming after a partial write,
// an interruption, or a descriptor left non-blocking (which a terminal's
// input and output share). Returns 0, or the errno of the write that failed.
int writeOut(std::string_view text);
