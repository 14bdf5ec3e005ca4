// SPDX-License-Identifier: MIT
#include "console/stdio_output.h"

#include <cerrno>
#include <cstring>

namespace korvelcon {

namespace {

// A failure that left no errno behind is still a failure.
int causeOf(int err) {
    return err != 0 ? err : EIO;
}

} // namespace

void StdioOutput::fail(int cause) {
    // Only the first cause is kept; later calls change nothing.
    if (error_ == 0) {
        error_ = causeOf(cause);
    }
}

std::streamsize StdioOutput::xsputn(const char* text, std::streamsize count) {
    if (error_ != 0 || count <= 0) {
        return 0;
    }
    // Cleared so that a stale errno from an earlier call is not taken for the cause.
    errno = 0;
    const std::size_t put = std::fwrite(text, 1, static_cast<std::size_t>(count), file_);
    if (put < static_cast<std::size_t>(count)) {
        fail(errno);
    }
    // A short count makes the stream set its badbit.
    return static_cast<std::streamsize>(put);
}

// No put area is ever set up, so each single character put on the stream arrives here.
StdioOutput::int_type StdioOutput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        // An eof argument carries no character to write, and not_eof turns it into a value that
        // means success.
        return traits_type::not_eof(c);
    }
    if (error_ != 0) {
        return traits_type::eof();
    }
    errno = 0;
    if (std::fputc(traits_type::to_char_type(c), file_) == EOF) {
        fail(errno);
        return traits_type::eof();
    }
    return c;
}

int StdioOutput::sync() {
    // A flush after a failure keeps failing, even if stdio could now succeed.
    if (error_ != 0) {
        return -1;
    }
    errno = 0;
    if (std::fflush(file_) != 0) {
        fail(errno);
        return -1;
    }
    return 0;
}

std::string writeErrorLine(int cause) {
    return std::string("korvelcon: write error: ") + std::strerror(causeOf(cause)) + "\n";
}

} // namespace korvelcon
