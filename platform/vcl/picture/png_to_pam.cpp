// SPDX-License-Identifier: MIT
// A build step: a PNG resource compiled in as its pixels. Usage:
//   png_to_pam in.png out.pam
// writes the picture as a PAM of 8-bit R G B A samples, which the layer
// shows with no image reader: reading a PNG at start touches the PNG and
// zlib libraries, which a program that only shows a window never needs.

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Larger is no icon; the layer refuses it too.
constexpr png_uint_32 MaxSide = 1024;

int Fail(const std::string& Message) {
    std::fprintf(stderr, "png_to_pam: %s\n", Message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Fail("usage: png_to_pam in.png out.pam");
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, argv[1]) == 0) {
        return Fail(std::string(argv[1]) + ": " + png.message);
    }
    if (png.width == 0 || png.height == 0 || png.width > MaxSide || png.height > MaxSide) {
        png_image_free(&png);
        return Fail(std::string(argv[1]) + ": no picture of 1 to 1024 pixels a side");
    }
    png.format = PNG_FORMAT_RGBA; // not premultiplied
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        const std::string message = png.message;
        png_image_free(&png);
        return Fail(std::string(argv[1]) + ": " + message);
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        return Fail(std::string(argv[2]) + ": cannot write");
    }
    const bool written =
        std::fprintf(out,
                     "P7\nWIDTH %u\nHEIGHT %u\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                     static_cast<unsigned>(png.width), static_cast<unsigned>(png.height)) > 0 &&
        std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    if (std::fclose(out) != 0 || !written) {
        std::remove(argv[2]);
        return Fail(std::string(argv[2]) + ": cannot write");
    }
    return 0;
}
