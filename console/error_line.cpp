// SPDX-License-Identifier: MIT
#include "console/error_line.h"

#include <cstring>

namespace korvelcon {

std::string errorLine(std::string_view subject, int cause) {
    std::string line = "korvelcon: ";
    line += subject;
    line += ": ";
    line += std::strerror(cause);
    line += '\n';
    return line;
}

} // namespace korvelcon
