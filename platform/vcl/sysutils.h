// SPDX-License-Identifier: MIT
#pragma once

// Number conversions of the toolkit's run-time library. Text is single-byte.

#include <cstdint>
#include <string>

// Upper-case hexadecimal with at least `digits` digits, zeros in front.
std::string IntToHex(std::uint64_t value, int digits);

// Decimal text, with a minus sign for a negative value.
std::string IntToStr(std::int64_t value);
