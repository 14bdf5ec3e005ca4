// SPDX-License-Identifier: MIT
#include "console/report.h"

#include "console/number_text.h"
#include "console/type_remarks.h"

namespace korvelcon {

namespace {

// Printable in the C locale; bytes from 0x80 on are not.
constexpr bool isPrintable(unsigned value) {
    return value >= 0x20 && value <= 0x7E;
}

// "%04X  ", sixteen "%02X " with one more blank after the eighth, then the
// sixteen bytes as characters; no newline.
void appendDumpLine(Screen& screen, const mbr::BootSector& sector, std::size_t offset) {
    screen.hex(static_cast<std::uint32_t>(offset), 4).text("  ");
    for (std::size_t i = 0; i < DumpBytesPerLine; ++i) {
        screen.hex(sector.bytes[offset + i], 2).text(i == 7 ? "  " : " ");
    }
    for (std::size_t i = 0; i < DumpBytesPerLine; ++i) {
        const unsigned value = sector.bytes[offset + i];
        screen.character(isPrintable(value) ? static_cast<char>(value) : '.');
    }
}

// Lines [from, to) of the dump, each with its newline.
void appendDumpLines(Screen& screen, const mbr::BootSector& sector, std::size_t from,
                     std::size_t to) {
    for (std::size_t offset = from; offset < to; offset += DumpBytesPerLine) {
        appendDumpLine(screen, sector, offset);
        screen.character('\n');
    }
}

// A line as the C library's puts writes it: with one more newline.
void appendPuts(Screen& screen, std::string_view text) {
    screen.text(text).character('\n');
}

// "%04X  %02X %02X %04X %02X %02X %04X %08X %08X\n"
void appendEntryDumpLine(Screen& screen, const mbr::PartitionEntry& entry, std::size_t offset) {
    screen.hex(static_cast<std::uint32_t>(offset), 4).text("  ");
    screen.hex(entry.boot(), 2).text(" ").hex(entry.beginHead(), 2).text(" ");
    screen.hex(entry.beginSectorTrack(), 4).text(" ").hex(entry.sys(), 2).text(" ");
    screen.hex(entry.endHead(), 2).text(" ").hex(entry.endSectorTrack(), 4).text(" ");
    screen.hex(entry.reservedSectors(), 8).text(" ").hex(entry.totalSectors(), 8).text("\n");
}

// "%2Xh", "    %2u", " %4u", "   %2u", " %3u", "   %2u", " %4u", "   %2u",
// " %8lu", " %8lu ", the remark, " %4lu Mo\n".
void appendDecodedRow(Screen& screen, const mbr::PartitionEntry& entry) {
    const mbr::ChsAddress begin = entry.beginAddress();
    const mbr::ChsAddress end = entry.endAddress();
    screen.hexBlankFilled(entry.boot(), 2).text("h    ").decimal(begin.head, 2);
    screen.text(" ").decimal(begin.track, 4).text("   ").decimal(begin.sector, 2);
    screen.text(" ").decimal(entry.sys(), 3);
    screen.text("   ").decimal(end.head, 2).text(" ").decimal(end.track, 4);
    screen.text("   ").decimal(end.sector, 2);
    screen.text(" ").decimal(entry.reservedSectors(), 8);
    screen.text(" ").decimal(entry.totalSectors(), 8).text(" ");
    screen.text(typeRemark(entry.sys()));
    screen.text(" ").decimal(entry.sizeInMo(), 4).text(" Mo\n");
}

} // namespace

Screen bannerScreen() {
    Screen screen;
    screen.text("\n\nKorvel - ").text(MakersNotice).character('\n');
    return screen;
}

Screen dumpToPauseScreen(const mbr::BootSector& sector) {
    Screen screen;
    screen.text("Sector hex dump :\n");
    appendDumpLines(screen, sector, 0, DumpPauseOffset);
    appendDumpLine(screen, sector, DumpPauseOffset);
    appendPuts(screen, ContinuePrompt);
    return screen;
}

Screen dumpAfterPauseScreen(const mbr::BootSector& sector) {
    Screen screen;
    screen.character('\n');
    appendDumpLines(screen, sector, DumpPauseOffset + DumpBytesPerLine, mbr::SectorSize);
    appendPuts(screen, ContinuePrompt);
    return screen;
}

Screen tableScreen(const mbr::BootSector& sector) {
    Screen screen;
    screen.text("\nKorvel (hex dump) :\n");
    for (std::size_t i = 0; i < mbr::EntryCount; ++i) {
        appendEntryDumpLine(screen, sector.entry(i), mbr::TableOffset + i * mbr::EntrySize);
    }
    screen.text("\nKorvel :\n"
                "Boot BegH BegT BegS Sys EndH EndT EndS Reserved   Total  Remarks\n"
                "---- ---- ---- ---- --- ---- ---- ---- -------- -------- -------\n");
    for (const mbr::PartitionEntry& entry : sector.entries()) {
        appendDecodedRow(screen, entry);
    }
    screen.text("\nSystem sign = ").hex(sector.systemSignature(), 4).text("h O.k.\n");
    screen.text("\nPress any key to continue ...");
    return screen;
}

} // namespace korvelcon
