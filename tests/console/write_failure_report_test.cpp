// SPDX-License-Identifier: MIT
// A report whose writing fails, without a process: the run ends at the first
// failure with status 3 and waits for no key after it; the output buffer
// keeps the failure's cause.

#include "console/korvelcon.h"
#include "console/stdio_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using korvelcon::runKorvelcon;

// Text kept in memory; the flush numbered `failingFlush` and all after it fail.
class FlushFails : public std::stringbuf {
  public:
    explicit FlushFails(int failingFlush) : failingFlush_(failingFlush) {}

  protected:
    int sync() override { return ++flushes_ >= failingFlush_ ? -1 : 0; }

  private:
    int failingFlush_;
    int flushes_ = 0;
};

enum class Image { Valid, None, NoSignature };

bool fill(Image kind, mbr::BootSector& image) {
    if (kind == Image::None) {
        return false;
    }
    if (kind == Image::Valid) {
        image.bytes[510] = 0x55;
        image.bytes[511] = 0xAA;
    }
    return true;
}

TEST(ReportWriteFailure, EndsAtTheFirstFailureWithStatus3) {
    constexpr int never = 1000;
    const struct {
        const char* what;
        Image image;
        int failingFlush; // of the stream itself
        int failingWait;  // the key wait whose flush fails
        int waits;        // key waits made
        bool opened;      // whether the image was asked for
        int status;
    } cases[] = {
        {"nothing fails", Image::Valid, never, never, 3, true, korvelcon::Success},
        {"the banner, before the open", Image::Valid, 1, never, 0, false, korvelcon::WriteFailed},
        {"first key wait, in the sector dump", Image::Valid, never, 1, 1, true,
         korvelcon::WriteFailed},
        {"second key wait", Image::Valid, never, 2, 2, true, korvelcon::WriteFailed},
        {"last key wait", Image::Valid, never, 3, 3, true, korvelcon::WriteFailed},
        {"the key wait after the disk read error", Image::None, never, 1, 1, true,
         korvelcon::WriteFailed},
        {"the missing signature message", Image::NoSignature, 2, never, 0, true,
         korvelcon::WriteFailed},
        {"disk read error, written", Image::None, never, never, 1, true,
         korvelcon::CannotOpenImage},
        {"missing signature, written", Image::NoSignature, never, never, 0, true,
         korvelcon::NoSystemSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlushFails buffer(c.failingFlush);
        std::ostream out(&buffer);
        int waits = 0;
        bool opened = false;
        const int status = runKorvelcon(
            out,
            [&] {
                if (++waits == c.failingWait) {
                    out.setstate(std::ios::badbit);
                }
            },
            [&](mbr::BootSector& image) {
                opened = true;
                return fill(c.image, image);
            });
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(waits, c.waits);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST(StdioOutput, KeepsTheCauseOfTheFirstFailedWrite) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    korvelcon::StdioOutput output(full);
    std::ostream out(&output);
    EXPECT_EQ(output.error(), 0);
    out << "no room for this";
    out.flush();
    EXPECT_FALSE(out);
    EXPECT_EQ(output.error(), ENOSPC);
    // A later failure, say from a key wait's flush, keeps the first cause.
    output.fail(EPIPE);
    EXPECT_EQ(output.error(), ENOSPC);
    std::fclose(full);
}

TEST(StdioOutput, AWriteThatFailsAtOnceKeepsItsCause) {
    // Unbuffered, so each write goes straight to the file and fails there.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::setvbuf(full, nullptr, _IONBF, 0);
    const struct {
        const char* what;
        void (*write)(std::ostream&);
    } cases[] = {
        {"a text", [](std::ostream& out) { out << "text"; }},
        {"one character", [](std::ostream& out) { out.put('\n'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        korvelcon::StdioOutput output(full);
        std::ostream out(&output);
        c.write(out);
        EXPECT_FALSE(out);
        EXPECT_EQ(output.error(), ENOSPC);
    }
    std::fclose(full);
}

TEST(StdioOutput, TakesNothingOnceAWriteHasFailed) {
    const struct {
        const char* what;
        void (*write)(std::ostream&);
    } cases[] = {
        {"a text", [](std::ostream& out) { out << "after"; }},
        {"one character", [](std::ostream& out) { out.put('!'); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        korvelcon::StdioOutput output(file);
        std::ostream out(&output);
        out << "before";
        EXPECT_TRUE(out.flush());
        output.fail(EPIPE);
        c.write(out);
        EXPECT_FALSE(out);
        EXPECT_EQ(output.error(), EPIPE);
        std::fflush(file);
        std::rewind(file);
        char text[32] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text, file), 6u);
        EXPECT_STREQ(text, "before");
        std::fclose(file);
    }
}

TEST(StdioOutput, TheErrorLineNamesTheCause) {
    EXPECT_EQ(korvelcon::writeErrorLine(ENOSPC),
              "korvelcon: write error: No space left on device\n");
    EXPECT_EQ(korvelcon::writeErrorLine(EPIPE), "korvelcon: write error: Broken pipe\n");
    // A failure without a cause is still reported as one.
    EXPECT_EQ(korvelcon::writeErrorLine(0), "korvelcon: write error: Input/output error\n");
}

} // namespace
