// SPDX-License-Identifier: MIT
#pragma once

#include "console/report.h"
#include "mbr/boot_sector.h"

#include <functional>
#include <ostream>

namespace korvelcon {

enum ExitStatus : int {
    Success = 0,
    CannotOpenImage = 1,
    NoSystemSignature = 2,
    // The report could not be written (a full disk, a closed output, a
    // broken pipe); the run ends at the first failed write.
    WriteFailed = 3,
};

// Fills the record from the image; false when the image cannot be opened.
using ImageReader = std::function<bool(mbr::BootSector&)>;

// Korvelcon's one pass from the banner to the last key wait; returns the
// program's exit status. A failed write shows as `out` failing (a key wait
// that cannot flush leaves it failed) and ends the run with WriteFailed.
int runKorvelcon(std::ostream& out, const KeyWait& waitKey, const ImageReader& readImage);

} // namespace korvelcon
