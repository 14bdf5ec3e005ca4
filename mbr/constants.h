// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace mbr {

// The master boot record: loader code, four partition entries, signature.
inline constexpr std::size_t SectorSize = 512;
inline constexpr std::size_t LoaderSize = 446;
inline constexpr std::size_t TableOffset = 0x1BE;
inline constexpr std::size_t EntrySize = 16;
inline constexpr std::size_t EntryCount = 4;
inline constexpr std::size_t SignatureOffset = 0x1FE;
inline constexpr std::uint16_t ValidSignature = 0xAA55;

// 2048 sectors of 512 bytes make one mebibyte ("Mo").
inline constexpr unsigned SectorsPerMoShift = 11;

static_assert(TableOffset + EntryCount * EntrySize == SignatureOffset);
static_assert(SignatureOffset + 2 == SectorSize);

} // namespace mbr
