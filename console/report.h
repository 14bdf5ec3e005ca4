// SPDX-License-Identifier: MIT
#pragma once

#include "console/screen.h"
#include "mbr/boot_sector.h"

#include <cstddef>
#include <string_view>

namespace korvelcon {

// The report as its screens: each text is shown whole, then the program
// waits for a key or ends.

inline constexpr char ImageName[] = "mbr.bin";
// Completes the banner line "Korvel - ...".
inline constexpr std::string_view MakersNotice =
    "master boot record viewer (2009-2010), by the Korvel team";
inline constexpr std::string_view ContinuePrompt = "\nPress any key to continue ...\n";
// The two failure ends, each one line.
inline constexpr std::string_view DiskReadError = "\aKorvel - Disk read error\n";
inline constexpr std::string_view MissingSignature = "\aKorvel - Missing system signature\n";

// The sector dump pauses once, after the line at this offset (its 21st line).
inline constexpr std::size_t DumpPauseOffset = 0x140;
inline constexpr std::size_t DumpBytesPerLine = 16;

// Two empty lines and the banner line; shown before the image is opened.
Screen bannerScreen();

// The sector dump's title and its lines up to the one at the pause, which
// the prompt follows before that line's newline.
Screen dumpToPauseScreen(const mbr::BootSector& sector);

// That newline, the rest of the dump and the prompt after it.
Screen dumpAfterPauseScreen(const mbr::BootSector& sector);

// The entry dump, the decoded table, the signature line and the last prompt.
Screen tableScreen(const mbr::BootSector& sector);

} // namespace korvelcon
