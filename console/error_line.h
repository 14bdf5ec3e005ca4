// SPDX-License-Identifier: MIT
#pragma once

#include "console/screen.h"

#include <string_view>

namespace korvelcon {

// The line for standard error, "korvelcon: SUBJECT: CAUSE" and a newline:
// what failed (the image's name, "write error") and the C library's text
// for the errno `cause`.
Screen errorLine(std::string_view subject, int cause);

} // namespace korvelcon
