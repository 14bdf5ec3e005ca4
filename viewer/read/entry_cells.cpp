// SPDX-License-Identifier: MIT
#include "viewer/read/entry_cells.h"

// The cells' numbers in the toolkit's conversions, as a program on it writes
// them; that part of the layer needs no window, so these texts need none.
#include "platform/vcl/sysutils.h"
#include "viewer/read/grid_type_names.h"

#include <cstdint>

namespace korvel {

namespace {

// IntToStr takes a 64-bit signed value, which holds every unsigned 32-bit
// count, so counts of 2^31 and more stay positive.
std::string decimal(std::uint32_t value) {
    return IntToStr(std::int64_t{value});
}

} // namespace

std::array<std::string, GridColumnCount> entryCells(const mbr::PartitionEntry& entry) {
    const mbr::ChsAddress begin = entry.beginAddress();
    const mbr::ChsAddress end = entry.endAddress();
    return {
        IntToHex(entry.boot(), 2),
        decimal(begin.head),
        decimal(begin.track),
        decimal(begin.sector),
        decimal(entry.sys()),
        decimal(end.head),
        decimal(end.track),
        decimal(end.sector),
        decimal(entry.reservedSectors()),
        decimal(entry.totalSectors()),
        decimal(entry.sizeInMo()) + "Mo",
        std::string{gridTypeNames[entry.sys()]},
    };
}

} // namespace korvel
