// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace korvelcon {

// Every remark is 8 characters wide, so the size after it stays in one column.
inline constexpr std::size_t RemarkWidth = 8;

// The remark of the decoded table for a partition type code.
std::string_view typeRemark(std::uint8_t sys);

} // namespace korvelcon
