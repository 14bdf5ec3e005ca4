// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace korvelcon {

// The report's number formats, as the C library's "%0*X", "%*X" and "%*u"
// write them: upper-case hexadecimal filled with zeros or blanks to `width`,
// and decimal filled with blanks on the left. Widths are minimums; a longer
// value is written whole. Each writes at `at` (room for `width` characters,
// and at least 10) and returns the end of what it wrote.
char* putHex(char* at, std::uint32_t value, int width);
char* putHexBlankFilled(char* at, std::uint32_t value, int width);
char* putDecimal(char* at, std::uint32_t value, int width);

} // namespace korvelcon
