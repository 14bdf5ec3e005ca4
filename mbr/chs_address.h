// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace mbr {

// A cylinder/head/sector address; the cylinder is called the track here.
struct ChsAddress {
    std::uint8_t head = 0;   // 0..255
    std::uint16_t track = 0; // 0..1023
    std::uint8_t sector = 0; // 0..63

    friend constexpr bool operator==(const ChsAddress&, const ChsAddress&) = default;
};

// The packed word holds the sector in bits 0-5, track bits 8-9 in bits 6-7
// and track bits 0-7 in bits 8-15.
constexpr ChsAddress decodeChs(std::uint8_t head, std::uint16_t sectorTrack) {
    const std::uint32_t word = sectorTrack;
    const std::uint32_t track = (word >> 8u) | ((word & 0xC0u) << 2u);
    return ChsAddress{head, static_cast<std::uint16_t>(track),
                      static_cast<std::uint8_t>(word & 0x3Fu)};
}

} // namespace mbr
