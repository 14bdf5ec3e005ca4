// SPDX-License-Identifier: MIT
#include "viewer/read/image_buffer.h"

namespace korvel {

mbr::BootSector imageBuffer;

} // namespace korvel
