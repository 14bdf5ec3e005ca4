#include "console/korvelcon.h"

#include "console/print.h"

namespace korvelcon {

int runKorvelcon(std::ostream& out, const KeyWait& waitKey, const ImageReader& readImage) {
    mbr::BootSector image;

    printBanner(out);
    if (!readImage(image)) {
        putsTo(out, DiskReadError);
        waitKey();
        return CannotOpenImage;
    }
    // A short or failed read leaves zeros behind, so it ends here too.
    if (!image.hasSystemSignature()) {
        putsTo(out, MissingSignature);
        return NoSystemSignature;
    }

    printSectorDump(out, image, waitKey);
    putsTo(out, ContinuePrompt);
    waitKey();
    printEntryDump(out, image);
    printDecodedTable(out, image);
    printSignatureLine(out, image);
    printTo(out, "\nPress any key to continue ...");
    waitKey();
    return Success;
}

} // namespace korvelcon
