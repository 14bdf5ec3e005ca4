// SPDX-License-Identifier: MIT
#include "console/number_text.h"

namespace korvelcon {

namespace {

char* putPadded(char* at, std::uint32_t value, std::uint32_t base, int width, char fill) {
    // The digits, least significant first; a 32-bit value has at most ten.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = "0123456789ABCDEF"[value % base];
        value /= base;
    } while (value != 0);
    for (int i = count; i < width; ++i) {
        *at++ = fill;
    }
    while (count > 0) {
        *at++ = digits[--count];
    }
    return at;
}

} // namespace

char* putHex(char* at, std::uint32_t value, int width) {
    return putPadded(at, value, 16, width, '0');
}

char* putHexBlankFilled(char* at, std::uint32_t value, int width) {
    return putPadded(at, value, 16, width, ' ');
}

char* putDecimal(char* at, std::uint32_t value, int width) {
    return putPadded(at, value, 10, width, ' ');
}

} // namespace korvelcon
