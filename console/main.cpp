// Korvelcon: the console report of "mbr.bin" in the current folder.

#include "console/image_file.h"
#include "console/korvelcon.h"
#include "platform/conio/conio.h"

#include <cstdio>
#include <iostream>
#include <string>

int main() {
    // The report reaches the screen in one piece at each key wait, where the
    // key wait flushes it, rather than line by line.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    static const std::string imageName{korvelcon::ImageName};
    return korvelcon::runKorvelcon(
        std::cout,
        // std::cout writes straight into stdout (it is synchronised with C
        // stdio), and getch flushes stdout only once echo is off, so that
        // no key pressed at the prompt is echoed.
        [] { getch(); },
        [](mbr::BootSector& image) { return korvelcon::readImageFile(imageName.c_str(), image); });
}
