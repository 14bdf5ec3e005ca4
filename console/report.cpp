// SPDX-License-Identifier: MIT
#include "console/report.h"

#include "console/print.h"
#include "console/type_remarks.h"

namespace korvelcon {

namespace {

// Printable in the C locale; bytes from 0x80 on are not.
constexpr bool isPrintable(unsigned value) {
    return value >= 0x20 && value <= 0x7E;
}

void printDumpLine(std::ostream& out, const mbr::BootSector& sector, std::size_t offset) {
    printTo(out, "%04X  ", static_cast<unsigned>(offset));
    for (std::size_t i = 0; i < DumpBytesPerLine; ++i) {
        printTo(out, "%02X ", static_cast<unsigned>(sector.bytes[offset + i]));
        if (i == 7) {
            printTo(out, " ");
        }
    }
    for (std::size_t i = 0; i < DumpBytesPerLine; ++i) {
        const unsigned value = sector.bytes[offset + i];
        if (isPrintable(value)) {
            printTo(out, "%c", static_cast<int>(value));
        } else {
            printTo(out, ".");
        }
    }
}

void printEntryDumpLine(std::ostream& out, const mbr::PartitionEntry& entry, std::size_t offset) {
    printTo(out, "%04X  ", static_cast<unsigned>(offset));
    printTo(out, "%02X ", static_cast<unsigned>(entry.boot()));
    printTo(out, "%02X ", static_cast<unsigned>(entry.beginHead()));
    printTo(out, "%04X ", static_cast<unsigned>(entry.beginSectorTrack()));
    printTo(out, "%02X ", static_cast<unsigned>(entry.sys()));
    printTo(out, "%02X ", static_cast<unsigned>(entry.endHead()));
    printTo(out, "%04X ", static_cast<unsigned>(entry.endSectorTrack()));
    printTo(out, "%08lX ", static_cast<unsigned long>(entry.reservedSectors()));
    printTo(out, "%08lX\n", static_cast<unsigned long>(entry.totalSectors()));
}

void printDecodedRow(std::ostream& out, const mbr::PartitionEntry& entry) {
    const mbr::ChsAddress begin = entry.beginAddress();
    const mbr::ChsAddress end = entry.endAddress();
    printTo(out, "%2Xh", static_cast<unsigned>(entry.boot()));
    printTo(out, "    %2u", static_cast<unsigned>(begin.head));
    printTo(out, " %4u", static_cast<unsigned>(begin.track));
    printTo(out, "   %2u", static_cast<unsigned>(begin.sector));
    printTo(out, " %3u", static_cast<unsigned>(entry.sys()));
    printTo(out, "   %2u", static_cast<unsigned>(end.head));
    printTo(out, " %4u", static_cast<unsigned>(end.track));
    printTo(out, "   %2u", static_cast<unsigned>(end.sector));
    printTo(out, " %8lu", static_cast<unsigned long>(entry.reservedSectors()));
    printTo(out, " %8lu ", static_cast<unsigned long>(entry.totalSectors()));
    const std::string_view remark = typeRemark(entry.sys());
    out.write(remark.data(), static_cast<std::streamsize>(remark.size()));
    printTo(out, " %4lu Mo\n", static_cast<unsigned long>(entry.sizeInMo()));
}

} // namespace

void printBanner(std::ostream& out) {
    printTo(out, "\n\nKorvel - %.*s\n", static_cast<int>(MakersNotice.size()), MakersNotice.data());
}

void printSectorDump(std::ostream& out, const mbr::BootSector& sector, const KeyWait& waitKey) {
    printTo(out, "Sector hex dump :\n");
    for (std::size_t offset = 0; offset < mbr::SectorSize; offset += DumpBytesPerLine) {
        printDumpLine(out, sector, offset);
        if (offset == DumpPauseOffset) {
            putsTo(out, ContinuePrompt);
            waitKey();
        }
        printTo(out, "\n");
    }
}

void printEntryDump(std::ostream& out, const mbr::BootSector& sector) {
    printTo(out, "\nKorvel (hex dump) :\n");
    for (std::size_t i = 0; i < mbr::EntryCount; ++i) {
        printEntryDumpLine(out, sector.entry(i), mbr::TableOffset + i * mbr::EntrySize);
    }
}

void printDecodedTable(std::ostream& out, const mbr::BootSector& sector) {
    printTo(out, "\nKorvel :\n");
    printTo(out, "Boot BegH BegT BegS Sys EndH EndT EndS Reserved   Total  Remarks\n");
    printTo(out, "---- ---- ---- ---- --- ---- ---- ---- -------- -------- -------\n");
    for (const mbr::PartitionEntry& entry : sector.entries()) {
        printDecodedRow(out, entry);
    }
}

void printSignatureLine(std::ostream& out, const mbr::BootSector& sector) {
    printTo(out, "\nSystem sign = %04Xh O.k.\n", static_cast<unsigned>(sector.systemSignature()));
}

} // namespace korvelcon
