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

// Text put together in place, then added to a screen in one piece.
class Line {
  public:
    Line& text(std::string_view part) {
        for (const char c : part) {
            *end_++ = c;
        }
        return *this;
    }
    Line& hex(std::uint32_t value, int width) {
        end_ = putHex(end_, value, width);
        return *this;
    }
    Line& hexBlankFilled(std::uint32_t value, int width) {
        end_ = putHexBlankFilled(end_, value, width);
        return *this;
    }
    Line& decimal(std::uint32_t value, int width) {
        end_ = putDecimal(end_, value, width);
        return *this;
    }
    Line& character(char c) {
        *end_++ = c;
        return *this;
    }
    void addTo(std::string& screen) const {
        screen.append(text_, static_cast<std::size_t>(end_ - text_));
    }

  private:
    // The longest line is a decoded row with every number at its widest:
    // 11 fields of at most 10 digits, their blanks and the remark.
    char text_[160];
    char* end_ = text_;
};

// "%04X  ", sixteen "%02X " with one more blank after the eighth, then the
// sixteen bytes as characters; no newline.
void appendDumpLine(std::string& screen, const mbr::BootSector& sector, std::size_t offset) {
    Line line;
    line.hex(static_cast<std::uint32_t>(offset), 4).text("  ");
    for (std::size_t i = 0; i < DumpBytesPerLine; ++i) {
        line.hex(sector.bytes[offset + i], 2).text(i == 7 ? "  " : " ");
    }
    for (std::size_t i = 0; i < DumpBytesPerLine; ++i) {
        const unsigned value = sector.bytes[offset + i];
        line.character(isPrintable(value) ? static_cast<char>(value) : '.');
    }
    line.addTo(screen);
}

// Lines [from, to) of the dump, each with its newline.
void appendDumpLines(std::string& screen, const mbr::BootSector& sector, std::size_t from,
                     std::size_t to) {
    for (std::size_t offset = from; offset < to; offset += DumpBytesPerLine) {
        appendDumpLine(screen, sector, offset);
        screen += '\n';
    }
}

// A line as the C library's puts writes it: with one more newline.
void appendPuts(std::string& screen, std::string_view text) {
    screen += text;
    screen += '\n';
}

// "%04X  %02X %02X %04X %02X %02X %04X %08X %08X\n"
void appendEntryDumpLine(std::string& screen, const mbr::PartitionEntry& entry,
                         std::size_t offset) {
    Line line;
    line.hex(static_cast<std::uint32_t>(offset), 4).text("  ");
    line.hex(entry.boot(), 2).text(" ").hex(entry.beginHead(), 2).text(" ");
    line.hex(entry.beginSectorTrack(), 4).text(" ").hex(entry.sys(), 2).text(" ");
    line.hex(entry.endHead(), 2).text(" ").hex(entry.endSectorTrack(), 4).text(" ");
    line.hex(entry.reservedSectors(), 8).text(" ").hex(entry.totalSectors(), 8).text("\n");
    line.addTo(screen);
}

// "%2Xh", "    %2u", " %4u", "   %2u", " %3u", "   %2u", " %4u", "   %2u",
// " %8lu", " %8lu ", the remark, " %4lu Mo\n".
void appendDecodedRow(std::string& screen, const mbr::PartitionEntry& entry) {
    const mbr::ChsAddress begin = entry.beginAddress();
    const mbr::ChsAddress end = entry.endAddress();
    Line line;
    line.hexBlankFilled(entry.boot(), 2).text("h    ").decimal(begin.head, 2);
    line.text(" ").decimal(begin.track, 4).text("   ").decimal(begin.sector, 2);
    line.text(" ").decimal(entry.sys(), 3);
    line.text("   ").decimal(end.head, 2).text(" ").decimal(end.track, 4);
    line.text("   ").decimal(end.sector, 2);
    line.text(" ").decimal(entry.reservedSectors(), 8);
    line.text(" ").decimal(entry.totalSectors(), 8).text(" ");
    line.text(typeRemark(entry.sys()));
    line.text(" ").decimal(entry.sizeInMo(), 4).text(" Mo\n");
    line.addTo(screen);
}

// Room for the longest screen, so that it is built without growing.
constexpr std::size_t ScreenRoom = 2048;

} // namespace

std::string bannerScreen() {
    std::string text = "\n\nKorvel - ";
    text += MakersNotice;
    text += '\n';
    return text;
}

std::string dumpToPauseScreen(const mbr::BootSector& sector) {
    std::string text;
    text.reserve(ScreenRoom);
    text += "Sector hex dump :\n";
    appendDumpLines(text, sector, 0, DumpPauseOffset);
    appendDumpLine(text, sector, DumpPauseOffset);
    appendPuts(text, ContinuePrompt);
    return text;
}

std::string dumpAfterPauseScreen(const mbr::BootSector& sector) {
    std::string text;
    text.reserve(ScreenRoom);
    text += '\n';
    appendDumpLines(text, sector, DumpPauseOffset + DumpBytesPerLine, mbr::SectorSize);
    appendPuts(text, ContinuePrompt);
    return text;
}

std::string tableScreen(const mbr::BootSector& sector) {
    std::string text;
    text.reserve(ScreenRoom);
    text += "\nKorvel (hex dump) :\n";
    for (std::size_t i = 0; i < mbr::EntryCount; ++i) {
        appendEntryDumpLine(text, sector.entry(i), mbr::TableOffset + i * mbr::EntrySize);
    }
    text += "\nKorvel :\n"
            "Boot BegH BegT BegS Sys EndH EndT EndS Reserved   Total  Remarks\n"
            "---- ---- ---- ---- --- ---- ---- ---- -------- -------- -------\n";
    for (const mbr::PartitionEntry& entry : sector.entries()) {
        appendDecodedRow(text, entry);
    }
    Line signature;
    signature.text("\nSystem sign = ").hex(sector.systemSignature(), 4).text("h O.k.\n");
    signature.addTo(text);
    text += "\nPress any key to continue ...";
    return text;
}

} // namespace korvelcon
