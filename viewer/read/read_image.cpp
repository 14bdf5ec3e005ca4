// SPDX-License-Identifier: MIT
#include "viewer/read/read_image.h"

#include "platform/winapi/file_calls.h"

namespace korvel {

ReadOutcome readImage(const char* path, mbr::BootSector& into) {
    OFSTRUCT opened;
    const HFILE file = OpenFile(path, &opened, OF_READ);
    if (file == HFILE_ERROR) {
        return {ReadStatus::NotOpened, 0};
    }
    // A read that fails or runs out of time (a pipe, a terminal) writes
    // nothing into the sector: it keeps what the last file left in it.
    DWORD bytesRead = 0;
    const BOOL read = ReadFile(file, into.bytes.data(), mbr::SectorSize, &bytesRead, nullptr);
    CloseHandle(file);
    if (!read) {
        return {ReadStatus::ReadFailed, 0};
    }
    into.clearFrom(bytesRead);
    return {ReadStatus::Read, bytesRead};
}

} // namespace korvel
