// SPDX-License-Identifier: MIT
#include "console/error_line.h"

#include <cstring>

namespace korvelcon {

// Builds the whole line in one Screen, so that a caller can send it in one write.
Screen errorLine(std::string_view subject, int cause) {
    Screen line;
    line.text("korvelcon: ").text(subject).text(": ").text(std::strerror(cause)).character('\n');
    return line;
}

} // namespace korvelcon
