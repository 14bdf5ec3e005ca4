// SPDX-License-Identifier: MIT
// Bytes of any length through the boot sector model and Korvelcon's whole
// report, as a read of such a file would give them.

#include "console/korvelcon.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto sector = mbr::BootSector::fromBytes(std::span(data, size));
    std::ostringstream out;
    int waits = 0;
    const int status = korvelcon::runKorvelcon(
        out, [&] { ++waits; },
        [&](mbr::BootSector& into) {
            into = sector;
            return true;
        });
    // A report is whole exactly when the signature is there.
    if ((status == korvelcon::Success) != sector.hasSystemSignature() ||
        (status == korvelcon::Success && waits != 3)) {
        __builtin_trap();
    }
    return 0;
}
