// SPDX-License-Identifier: MIT
#pragma once

// A list of single-byte text lines, as a control shows them.

#include <string>

class TStrings {
  public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings() = default;

    // Puts the line after the last one; returns its index.
    virtual int Add(const std::string& S) = 0;
};
