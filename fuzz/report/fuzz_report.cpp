// SPDX-License-Identifier: MIT
// Bytes of any length through the boot sector model and Korvelcon's screens,
// as a read of such a file would give them.

#include "console/report.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

// The screens' fixed shape, whatever the bytes: 21 dump lines of 71
// characters before the pause and 11 after it, and a table screen that ends
// with the last prompt.
bool shapeHolds(const mbr::BootSector& sector) {
    const korvelcon::Screen first = korvelcon::dumpToPauseScreen(sector);
    const korvelcon::Screen second = korvelcon::dumpAfterPauseScreen(sector);
    const korvelcon::Screen table = korvelcon::tableScreen(sector);
    const std::string_view prompt = korvelcon::ContinuePrompt;
    return first.view().size() == 18 + 20 * 72 + 71 + prompt.size() + 1 &&
           second.view().size() == 1 + 11 * 72 + prompt.size() + 1 &&
           table.view().ends_with("h O.k.\n\nPress any key to continue ...");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!shapeHolds(mbr::BootSector::fromBytes(std::span(data, size)))) {
        __builtin_trap();
    }
    return 0;
}
