// SPDX-License-Identifier: MIT
#pragma once

#include "console/number_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvelcon {

// The text of one screen, put together in place. Its room is fixed, so that
// building a report asks for no memory: the longest screen, the table with
// every number at its widest, takes under 1,200 characters.
class Screen {
  public:
    static constexpr std::size_t Room = 2048;

    Screen& text(std::string_view part) {
        for (const char c : part) {
            text_[size_++] = c;
        }
        return *this;
    }
    Screen& character(char c) {
        text_[size_++] = c;
        return *this;
    }
    Screen& hex(std::uint32_t value, int width) { return endAt(putHex(at(), value, width)); }
    Screen& hexBlankFilled(std::uint32_t value, int width) {
        return endAt(putHexBlankFilled(at(), value, width));
    }
    Screen& decimal(std::uint32_t value, int width) {
        return endAt(putDecimal(at(), value, width));
    }

    std::string_view view() const { return {text_, size_}; }

  private:
    char* at() { return text_ + size_; }
    Screen& endAt(const char* end) {
        size_ = static_cast<std::size_t>(end - text_);
        return *this;
    }

    char text_[Room];
    std::size_t size_ = 0;
};

} // namespace korvelcon
