// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/constants.h"

#include <cstdint>
#include <span>
#include <string>

namespace korvel {

// The loader bytes as one line of 446 characters for the text box: each
// byte of 20 (0x14) or less shows as ".", so that the line holds no tab or
// line break; every other byte is the character with its code.
std::string loaderLine(std::span<const std::uint8_t, mbr::LoaderSize> loader);

} // namespace korvel
