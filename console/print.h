// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string_view>

namespace korvelcon {

// printf onto a stream: the C library's formatting rules, widths as minimums.
[[gnu::format(printf, 2, 3)]] void printTo(std::ostream& out, const char* format, ...);

// puts onto a stream: the text and one newline.
void putsTo(std::ostream& out, std::string_view text);

} // namespace korvelcon
