// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// A valid record: zeros but for the signature, and 0xEE after it when the
// file is to be longer than a sector.
inline std::vector<std::uint8_t> validImage(std::size_t size = 512) {
    std::vector<std::uint8_t> bytes(size, 0);
    bytes[510] = 0x55;
    bytes[511] = 0xAA;
    for (std::size_t i = 512; i < size; ++i) {
        bytes[i] = 0xEE;
    }
    return bytes;
}
