// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/constants.h"
#include "mbr/little_endian.h"
#include "mbr/partition_entry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace mbr {

// The 512-byte record in file order. A program reads its image straight into
// `bytes`; the fields are read from there each time they are asked for.
struct BootSector {
    std::array<std::uint8_t, SectorSize> bytes{};

    constexpr std::span<const std::uint8_t, LoaderSize> loader() const {
        return std::span<const std::uint8_t, SectorSize>(bytes).first<LoaderSize>();
    }

    // Entry `index` (0 to 3) of the partition table.
    constexpr PartitionEntry entry(std::size_t index) const {
        PartitionEntry e;
        const auto first =
            bytes.begin() + static_cast<std::ptrdiff_t>(TableOffset + index * EntrySize);
        std::copy_n(first, EntrySize, e.bytes.begin());
        return e;
    }

    constexpr std::array<PartitionEntry, EntryCount> entries() const {
        return {entry(0), entry(1), entry(2), entry(3)};
    }

    constexpr std::uint16_t systemSignature() const {
        return readLittleEndian<Field{SignatureOffset, 2}>(bytes);
    }

    constexpr bool hasSystemSignature() const { return systemSignature() == ValidSignature; }

    // The record that a read of `data` gives: its first 512 bytes, and zero
    // wherever `data` falls short.
    static BootSector fromBytes(std::span<const std::uint8_t> data);

    // Zeroes every byte from `count` on, for a read that delivered only
    // `count` bytes.
    void clearFrom(std::size_t count);
};

} // namespace mbr
