// SPDX-License-Identifier: MIT
#include "viewer/read/read_image.h"

#include "platform/winapi/file_calls.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace korvel {

ReadOutcome readImage(const char* path, mbr::BootSector& into) {
    OFSTRUCT opened;
    const HFILE file = OpenFile(path, &opened, OF_READ);
    if (file == HFILE_ERROR) {
        return {ReadStatus::NotOpened, 0};
    }
    // The sector takes the bytes only once the read has ended well: a read
    // that fails or runs out of time (a pipe, a terminal) leaves it as the
    // last file left it, and nothing of this one is shown.
    std::array<std::uint8_t, mbr::SectorSize> read{};
    DWORD bytesRead = 0;
    const BOOL done = ReadFile(file, read.data(), mbr::SectorSize, &bytesRead, nullptr);
    CloseHandle(file);
    if (!done || bytesRead > mbr::SectorSize) {
        return {ReadStatus::ReadFailed, 0};
    }
    std::copy(read.begin(), read.begin() + bytesRead, into.bytes.begin());
    into.clearFrom(bytesRead);
    return {ReadStatus::Read, bytesRead};
}

} // namespace korvel
