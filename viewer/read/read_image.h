// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/boot_sector.h"

#include <cstddef>

namespace korvel {

enum class ReadStatus {
    NotOpened,  // the file cannot be opened for reading; `into` is untouched
    ReadFailed, // the read failed (a folder, say, or a pipe that sent nothing in
                // time); `into` is untouched
    Read,       // `bytesRead` bytes came from the file, the rest is zero
};

struct ReadOutcome {
    ReadStatus status = ReadStatus::NotOpened;
    std::size_t bytesRead = 0; // 0 to 512; 0 unless the status is Read
};

// Opens `path` for reading only, reads its first 512 bytes into `into` from
// the first byte and releases the file at once. Bytes that a short or empty
// file does not deliver are cleared to zero, so no byte of an earlier image
// is ever shown with a new one. Only after Read is there anything to show:
// on the other two outcomes the command ends as after a cancel.
ReadOutcome readImage(const char* path, mbr::BootSector& into);

} // namespace korvel
