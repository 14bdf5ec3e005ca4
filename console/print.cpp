// SPDX-License-Identifier: MIT
#include "console/print.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace korvelcon {

// Formats into a stack buffer and turns to the heap only for text that does not fit, then writes
// by length, so the terminator never reaches the stream.
void printTo(std::ostream& out, const char* format, ...) {
    char text[256];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // 255 characters still fit; 256 need a 257th byte for the terminator.
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof text) {
        out.write(text, length);
    } else if (length > 0) {
        std::vector<char> longer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(longer.data(), longer.size(), format, again);
        out.write(longer.data(), length);
    }
    va_end(again);
}

void putsTo(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
}

} // namespace korvelcon
