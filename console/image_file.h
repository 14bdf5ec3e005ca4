// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/boot_sector.h"

namespace korvelcon {

struct ImageRead {
    bool opened = false;
    // The errno of the open or the read that failed; 0 when none did. A file
    // shorter than a sector is not a failure.
    int error = 0;
};

// Opens the image read-only and reads up to 512 bytes from its first byte
// into the record, in as many reads as the file takes to deliver them (a pipe
// or a device may give them in pieces); bytes that the file does not deliver
// are zero.
ImageRead readImageFile(const char* path, mbr::BootSector& into);

} // namespace korvelcon
