// SPDX-License-Identifier: MIT
// Korvelcon: the console report of "mbr.bin" in the current folder.

#include "console/image_file.h"
#include "console/korvelcon.h"
#include "console/stdio_output.h"
#include "platform/conio/conio.h"

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <string>

int main() {
    // The report reaches the screen in one piece at each key wait, where the
    // key wait flushes it, rather than line by line.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    korvelcon::StdioOutput output(stdout);
    std::ostream out(&output);
    static const std::string imageName{korvelcon::ImageName};
    const int status = korvelcon::runKorvelcon(
        out,
        // getch flushes stdout only once echo is off, so that no key pressed
        // at the prompt is echoed; a flush that fails ends the run.
        [&] {
            if (getch() < 0 && std::ferror(stdout)) {
                output.fail(errno);
                out.setstate(std::ios::badbit);
            }
        },
        [](mbr::BootSector& image) { return korvelcon::readImageFile(imageName.c_str(), image); });
    if (status == korvelcon::WriteFailed) {
        std::fputs(korvelcon::writeErrorLine(output.error()).c_str(), stderr);
    }
    return status;
}
