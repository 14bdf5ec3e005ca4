// Korvelcon: the console report of "mbr.bin" in the current folder.

#include "console/image_file.h"
#include "console/korvelcon.h"
#include "platform/conio/conio.h"

#include <iostream>
#include <string>

int main() {
    static const std::string imageName{korvelcon::ImageName};
    return korvelcon::runKorvelcon(
        std::cout,
        [] {
            std::cout.flush();
            getch();
        },
        [](mbr::BootSector& image) {
            return korvelcon::readImageFile(imageName.c_str(), image);
        });
}
