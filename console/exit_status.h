// SPDX-License-Identifier: MIT
#pragma once

namespace korvelcon {

enum ExitStatus : int {
    Success = 0,
    CannotOpenImage = 1,
    NoSystemSignature = 2,
    // The report could not be written (a full disk, a closed output, a
    // broken pipe); the run ends at the first failed write.
    WriteFailed = 3,
};

} // namespace korvelcon
