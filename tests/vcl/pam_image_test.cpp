// SPDX-License-Identifier: MIT
// A picture compiled in as its pixels (a PAM of R G B A bytes), shown
// without an image reader: its pixels as stored, and nothing from a header
// or a size that does not hold together.

#include "platform/vcl/qt/pam_image.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

namespace {

const std::string Header2By1 =
    "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
// Red, opaque; then a half-transparent blue, not premultiplied.
const std::string Pixels2By1("\xff\x00\x00\xff\x00\x00\xff\x80", 8);

QImage Read(const std::string& Bytes) {
    return PamImage(reinterpret_cast<const uchar*>(Bytes.data()),
                    static_cast<qsizetype>(Bytes.size()));
}

TEST(PamImage, GivesThePixelsAsStored) {
    const std::string bytes = Header2By1 + Pixels2By1;
    const QImage image = Read(bytes);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 255, 128));

    // The header's lines in another order, with a comment, are the same PAM.
    const std::string reordered = "P7\n# a comment\nTUPLTYPE RGB_ALPHA\nMAXVAL 255\nHEIGHT 1\n"
                                  "DEPTH 4\nWIDTH 2\nENDHDR\n" +
                                  Pixels2By1;
    EXPECT_EQ(Read(reordered).pixel(1, 0), qRgba(0, 0, 255, 128));
}

TEST(PamImage, RefusesWhatDoesNotHoldTogether) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + Pixels2By1},
        {"a header that never ends", "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\n"},
        {"one pixel short", Header2By1 + Pixels2By1.substr(0, 4)},
        {"one byte short", Header2By1 + Pixels2By1.substr(0, 7)},
        {"a byte too many", Header2By1 + Pixels2By1 + "x"},
        {"three samples a pixel",
         "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n" +
             Pixels2By1.substr(0, 6)},
        {"16-bit samples",
         "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 4\nMAXVAL 65535\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + Pixels2By1},
        {"no width",
         "P7\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + Pixels2By1},
        {"a width of 0",
         "P7\nWIDTH 0\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"},
        {"a signed width",
         "P7\nWIDTH -2\nHEIGHT -1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" + Pixels2By1},
        // 65536 x 16384 x 4 bytes would wrap a 32-bit size to 0.
        {"sides too large",
         "P7\nWIDTH 65536\nHEIGHT 16384\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"},
        {"an unknown key",
         "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nGAMMA 2\nENDHDR\n" +
             Pixels2By1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Read(c.bytes).isNull());
    }
}

} // namespace
