// SPDX-License-Identifier: MIT
#pragma once

// What Korvel's grid shows, as its tests expect it: the stored column
// widths, the header row that every click writes, and a partition entry as
// its 16 bytes beside the row that shows it (worked out by hand).

#include <array>
#include <cstdint>
#include <string>

namespace grid_rows {

using Row = std::array<std::string, 12>;

// The widths of columns 0 to 11 that the form stores.
inline constexpr std::array<int, 12> StoredWidths{40, 44, 45, 52, 37, 40, 37, 37, 67, 70, 84, 147};

inline const Row Header{" Boot", " BeginH", " BeginT",   " BeginS", " Sys",         " EndH",
                        " EndT", " EndS",   " Reserved", " Total",  " Total in Mo", "TipPartitie"};

struct Entry {
    std::array<std::uint8_t, 16> bytes; // in file order
    Row cells;
};

} // namespace grid_rows
