// SPDX-License-Identifier: MIT
#pragma once

// Splits a form description into names, numbers, strings and signs.
// Strings are single-byte: 'It''s' and #39 give the quote, #n any byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFormToken {
    enum class Kind { End, Identifier, Integer, String, Symbol };
    Kind kind = Kind::End;
    std::string text; // the name, the string's bytes, the sign, the number as written
    std::int64_t integer = 0;
    int line = 1;

    bool Is(Kind Kind, std::string_view Text) const { return kind == Kind && text == Text; }
    // How a message names it.
    std::string Describe() const;
};

// Raises TFormError on a character that has no place, an unterminated
// string or a number out of range. The list ends with an End token.
std::vector<TFormToken> SplitFormText(std::string_view Text);
