// SPDX-License-Identifier: MIT
#include "platform/vcl/sysutils.h"

#include <cinttypes>
#include <cstdio>

// Both conversions let snprintf format a 64-bit integer into a fixed local buffer.
std::string IntToHex(std::uint64_t value, int digits) {
    char text[40];
    // Keeps the digits within text: -3 becomes 0, 50 becomes 32.
    const int width = digits < 0 ? 0 : (digits > 32 ? 32 : digits);
    std::snprintf(text, sizeof text, "%0*" PRIX64, width, value);
    return text;
}

std::string IntToStr(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    return text;
}
