// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/partition_entry.h"
#include "viewer/read/grid_header.h"

#include <array>
#include <string>

namespace korvel {

// The 12 texts of the grid row that shows `entry`, columns 0 to 11 under the
// headers of gridHeaderTexts: boot indicator in two hexadecimal digits; begin
// head, track, sector; type code in decimal; end head, track, sector; the
// two sector counts as unsigned decimals; the size in whole mebibytes with
// "Mo"; the type name.
std::array<std::string, GridColumnCount> entryCells(const mbr::PartitionEntry& entry);

} // namespace korvel
