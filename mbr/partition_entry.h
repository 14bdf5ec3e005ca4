// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/chs_address.h"
#include "mbr/constants.h"
#include "mbr/little_endian.h"

#include <array>
#include <cstdint>

namespace mbr {

// Layout of one 16-byte partition entry, offsets relative to the entry.
namespace entry_layout {
inline constexpr Field boot{0, 1};
inline constexpr Field beginHead{1, 1};
inline constexpr Field beginSectorTrack{2, 2};
inline constexpr Field sys{4, 1};
inline constexpr Field endHead{5, 1};
inline constexpr Field endSectorTrack{6, 2};
inline constexpr Field reservedSectors{8, 4};
inline constexpr Field totalSectors{12, 4};
} // namespace entry_layout

// One entry of the partition table, kept as its raw bytes; every field is
// decoded when it is asked for and nothing is judged.
struct PartitionEntry {
    std::array<std::uint8_t, EntrySize> bytes{};

    constexpr std::uint8_t boot() const { return field<entry_layout::boot>(); }
    constexpr std::uint8_t beginHead() const { return field<entry_layout::beginHead>(); }
    constexpr std::uint16_t beginSectorTrack() const {
        return field<entry_layout::beginSectorTrack>();
    }
    constexpr std::uint8_t sys() const { return field<entry_layout::sys>(); }
    constexpr std::uint8_t endHead() const { return field<entry_layout::endHead>(); }
    constexpr std::uint16_t endSectorTrack() const { return field<entry_layout::endSectorTrack>(); }
    constexpr std::uint32_t reservedSectors() const {
        return field<entry_layout::reservedSectors>();
    }
    constexpr std::uint32_t totalSectors() const { return field<entry_layout::totalSectors>(); }

    constexpr ChsAddress beginAddress() const { return decodeChs(beginHead(), beginSectorTrack()); }
    constexpr ChsAddress endAddress() const { return decodeChs(endHead(), endSectorTrack()); }

    // Whole mebibytes; the remainder is dropped.
    constexpr std::uint32_t sizeInMo() const { return totalSectors() >> SectorsPerMoShift; }

  private:
    template <Field F>
    constexpr UnsignedOf<F.width> field() const {
        static_assert(F.offset + F.width <= EntrySize);
        return readLittleEndian<F>(bytes);
    }
};

} // namespace mbr
