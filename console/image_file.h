// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/boot_sector.h"

namespace korvelcon {

// Opens the image read-only and reads up to 512 bytes from its first byte
// into the record; bytes that the file does not deliver stay as they were.
// False only when the file cannot be opened.
bool readImageFile(const char* path, mbr::BootSector& into);

} // namespace korvelcon
