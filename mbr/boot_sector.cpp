// SPDX-License-Identifier: MIT
#include "mbr/boot_sector.h"

namespace mbr {

// Gives short input a zero tail, here from the zeroed array, below by an explicit fill.
BootSector BootSector::fromBytes(std::span<const std::uint8_t> data) {
    BootSector sector;
    std::copy_n(data.begin(), std::min(data.size(), SectorSize), sector.bytes.begin());
    return sector;
}

void BootSector::clearFrom(std::size_t count) {
    // From 512 on there is nothing to clear.
    if (count < SectorSize) {
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(count), bytes.end(), std::uint8_t{0});
    }
}

} // namespace mbr
