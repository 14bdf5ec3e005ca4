// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/boot_sector.h"

namespace korvel {

// Korvel's one boot sector: zero at start, refilled by each read command.
extern mbr::BootSector imageBuffer;

} // namespace korvel
