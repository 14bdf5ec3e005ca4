// SPDX-License-Identifier: MIT
#include "console/korvelcon.h"

#include "console/print.h"

namespace korvelcon {

namespace {

// The status of an end, unless what it printed could not all be written.
int endWith(std::ostream& out, int status) {
    return out.flush() ? status : WriteFailed;
}

} // namespace

int runKorvelcon(std::ostream& out, const KeyWait& waitKey, const ImageReader& readImage) {
    mbr::BootSector image;

    printBanner(out);
    // The open may wait (a FIFO waits for its writer), so the banner is on
    // the screen first.
    if (!out.flush()) {
        return WriteFailed;
    }
    if (!readImage(image)) {
        putsTo(out, DiskReadError);
        waitKey();
        return endWith(out, CannotOpenImage);
    }
    // A short or failed read leaves zeros behind, so it ends here too.
    if (!image.hasSystemSignature()) {
        putsTo(out, MissingSignature);
        return endWith(out, NoSystemSignature);
    }

    printSectorDump(out, image, waitKey);
    if (!out) {
        return WriteFailed;
    }
    putsTo(out, ContinuePrompt);
    waitKey();
    if (!out) {
        return WriteFailed;
    }
    printEntryDump(out, image);
    printDecodedTable(out, image);
    printSignatureLine(out, image);
    printTo(out, "\nPress any key to continue ...");
    waitKey();
    return endWith(out, Success);
}

} // namespace korvelcon
