// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>

namespace korvelcon {

// The report's way onto a C stdio file (standard output, which the key wait
// flushes). Keeps the cause of the first write that fails; from then on it
// takes nothing more, so the stream on it fails too.
class StdioOutput : public std::streambuf {
  public:
    explicit StdioOutput(std::FILE* file) : file_(file) {}

    // Notes a failed write made past this buffer (the key wait's flush).
    void fail(int cause);
    // The errno of the first failed write, 0 while everything was written.
    int error() const { return error_; }

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    std::FILE* file_;
    int error_ = 0;
};

// The line for standard error after a failed write, with its newline.
std::string writeErrorLine(int cause);

} // namespace korvelcon
