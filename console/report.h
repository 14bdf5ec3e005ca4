// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/boot_sector.h"

#include <functional>
#include <ostream>
#include <string_view>

namespace korvelcon {

// Waits for one key press; everything written so far must be visible first.
// When that cannot be done, the key wait leaves the stream failed.
using KeyWait = std::function<void()>;

inline constexpr std::string_view ImageName = "mbr.bin";
// Completes the banner line "Korvel - ...".
inline constexpr std::string_view MakersNotice =
    "master boot record viewer (2009-2010), by the Korvel team";
inline constexpr std::string_view ContinuePrompt = "\nPress any key to continue ...\n";
inline constexpr std::string_view DiskReadError = "\aKorvel - Disk read error";
inline constexpr std::string_view MissingSignature = "\aKorvel - Missing system signature";

// The sector dump pauses once, after the line at this offset (its 21st line).
inline constexpr std::size_t DumpPauseOffset = 0x140;
inline constexpr std::size_t DumpBytesPerLine = 16;

void printBanner(std::ostream& out);

// All 512 bytes, 16 to a line, in hexadecimal and as characters.
void printSectorDump(std::ostream& out, const mbr::BootSector& sector, const KeyWait& waitKey);

// The raw fields of the four entries in hexadecimal, multi-byte fields as values.
void printEntryDump(std::ostream& out, const mbr::BootSector& sector);

// The four entries decoded, with their remark and size in mebibytes.
void printDecodedTable(std::ostream& out, const mbr::BootSector& sector);

void printSignatureLine(std::ostream& out, const mbr::BootSector& sector);

} // namespace korvelcon
