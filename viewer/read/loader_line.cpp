// SPDX-License-Identifier: MIT
#include "viewer/read/loader_line.h"

namespace korvel {

std::string loaderLine(std::span<const std::uint8_t, mbr::LoaderSize> loader) {
    constexpr std::uint8_t lastHidden = 0x14;
    std::string line;
    line.reserve(loader.size());
    for (const std::uint8_t byte : loader) {
        // Text is single-byte: byte n is char n, also from 0x80 on.
        line.push_back(byte <= lastHidden ? '.' : static_cast<char>(byte));
    }
    return line;
}

} // namespace korvel
