// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace korvel {

// The grid has one column for each value that a partition entry shows.
inline constexpr std::size_t GridColumnCount = 12;

// The texts of the grid's header row, columns 0 to 11.
inline constexpr std::array<std::string_view, GridColumnCount> gridHeaderTexts{
    " Boot", " BeginH", " BeginT",   " BeginS", " Sys",         " EndH",
    " EndT", " EndS",   " Reserved", " Total",  " Total in Mo", "TipPartitie",
};

} // namespace korvel
