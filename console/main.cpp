// SPDX-License-Identifier: MIT
// Korvelcon: the console report of "mbr.bin" in the current folder, in one
// pass from the banner to the last key wait. Each screen is written whole,
// then the program waits for a key; the first write that fails ends the run.

#include "console/error_line.h"
#include "console/exit_status.h"
#include "console/image_file.h"
#include "console/report.h"
#include "platform/conio/conio.h"
#include "platform/conio/output.h"

#include <string_view>

#include <unistd.h>

namespace {

using namespace korvelcon;

void sayOnStandardError(std::string_view subject, int cause) {
    const Screen line = errorLine(subject, cause);
    // Nothing is left to tell if standard error cannot take it either.
    (void)!write(STDERR_FILENO, line.view().data(), line.view().size());
}

int writeFailed(int cause) {
    sayOnStandardError("write error", cause);
    return WriteFailed;
}

// The record, zero at start and filled once.
mbr::BootSector image;

} // namespace

int main() {
    // The open may wait (a FIFO waits for its writer), so the banner is on
    // the screen first.
    if (const int error = writeOut(bannerScreen().view())) {
        return writeFailed(error);
    }
    const ImageRead read = readImageFile(ImageName, image);
    if (read.error != 0) {
        sayOnStandardError(ImageName, read.error);
    }
    if (!read.opened) {
        if (const int error = getch(DiskReadError)) {
            return writeFailed(error);
        }
        return CannotOpenImage;
    }
    // A short or failed read leaves zeros behind, so it ends here too.
    if (!image.hasSystemSignature()) {
        if (const int error = writeOut(MissingSignature)) {
            return writeFailed(error);
        }
        return NoSystemSignature;
    }
    for (const auto makeScreen : {dumpToPauseScreen, dumpAfterPauseScreen, tableScreen}) {
        if (const int error = getch(makeScreen(image).view())) {
            return writeFailed(error);
        }
    }
    return Success;
}
