// SPDX-License-Identifier: MIT
#include "platform/vcl/form_description/lexer.h"

#include "platform/vcl/form_description/value_tree.h"
#include "platform/vcl/sysutils.h"

namespace {

// Splits the text of a form description into tokens in one pass from front to back. Split skips
// blanks, picks the kind of token from its first character and lets ReadNumber or ReadString take
// the longer forms. They share a position and a line count that only move forward. A last token of
// the default kind closes the list, and text that fits no rule raises TFormError with the current
// line.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int HexValue(char c) {
    // The caller has checked for a hexadecimal digit. Setting bit 0x20 makes a letter lower case,
    // so F and f both give 15.
    return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

std::string Shown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A space, a control character or a byte from 0x7F up appears as its code: a tab as #9. The
    // unsigned cast keeps high bytes from turning negative.
    if (byte > 0x20 && byte < 0x7F) {
        return std::string("\"") + c + "\"";
    }
    return "#" + IntToStr(byte);
}

class Lexer {
  public:
    explicit Lexer(std::string_view Text) : text_(Text) {}

    std::vector<TFormToken> Split() {
        std::vector<TFormToken> tokens;
        for (;;) {
            SkipBlanks();
            TFormToken token;
            token.line = line_;
            if (AtEnd()) {
                tokens.push_back(token);
                return tokens;
            }
            const char c = Peek();
            if (IsLetter(c)) {
                token.kind = TFormToken::Kind::Identifier;
                while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()))) {
                    token.text += Next();
                }
            } else if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && DigitFollows())) {
                ReadNumber(token);
            } else if (c == '\'' || c == '#') {
                ReadString(token);
            } else if (std::string_view("=:[](),+.").find(c) != std::string_view::npos) {
                token.kind = TFormToken::Kind::Symbol;
                token.text = Next();
            } else {
                throw TFormError{line_, "unexpected character " + Shown(c)};
            }
            tokens.push_back(std::move(token));
        }
    }

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return text_[pos_]; }
    char Next() { return text_[pos_++]; }
    bool DigitFollows() const {
        return pos_ + 1 < text_.size() && (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == '$');
    }

    void SkipBlanks() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) {
            // Only \n counts, so a \r\n pair is one line.
            if (Next() == '\n') {
                ++line_;
            }
        }
    }

    // Decimal within 32 bits with a sign, or $ and hexadecimal up to $FFFFFFFF;
    // either one negative down to -2147483648 ($80000000) and no further.
    void ReadNumber(TFormToken& token) {
        token.kind = TFormToken::Kind::Integer;
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            token.text += Next();
        }
        const bool hex = !AtEnd() && Peek() == '$';
        if (hex) {
            token.text += Next();
        }
        const std::int64_t limit = negative ? 2147483648LL : (hex ? 0xFFFFFFFFLL : 2147483647LL);
        std::int64_t value = 0;
        int digits = 0;
        while (!AtEnd() && (hex ? IsHexDigit(Peek()) : IsDigit(Peek()))) {
            const char c = Next();
            token.text += c;
            value = value * (hex ? 16 : 10) + (hex ? HexValue(c) : c - '0');
            if (value > limit) {
                throw TFormError{line_, "number out of range"};
            }
            ++digits;
        }
        if (digits == 0) {
            throw TFormError{line_, "expected digits after " + token.text};
        }
        if (!AtEnd() && (IsLetter(Peek()) || Peek() == '.')) {
            throw TFormError{line_, "unexpected character " + Shown(Peek()) + " in a number"};
        }
        token.integer = negative ? -value : value;
    }

    // Quoted parts and #n codes with nothing between them make one string.
    void ReadString(TFormToken& token) {
        token.kind = TFormToken::Kind::String;
        // Each round reads one part: 'a'#13'b' gives three characters.
        while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
            if (Next() == '#') {
                int code = 0;
                int digits = 0;
                while (!AtEnd() && IsDigit(Peek())) {
                    code = code * 10 + (Next() - '0');
                    // Tested for each digit, so a long run of digits cannot overflow the int.
                    if (code > 255) {
                        throw TFormError{line_, "character code out of range"};
                    }
                    ++digits;
                }
                if (digits == 0) {
                    throw TFormError{line_, "expected a character code after #"};
                }
                token.text += static_cast<char>(code);
                continue;
            }
            for (;;) {
                // A quoted part must close on its own line, so line_ needs no counting here.
                if (AtEnd() || Peek() == '\n' || Peek() == '\r') {
                    throw TFormError{line_, "unterminated string"};
                }
                const char c = Next();
                if (c == '\'') {
                    // Two quotes inside a quoted part stand for one: 'It''s' gives It's.
                    if (!AtEnd() && Peek() == '\'') {
                        token.text += Next();
                        continue;
                    }
                    break;
                }
                token.text += c;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

std::string TFormToken::Describe() const {
    switch (kind) {
    case Kind::End:
        return "the end of the text";
    case Kind::String:
        return "a string";
    case Kind::Symbol:
        return "\"" + text + "\"";
    default:
        // Identifiers and numbers appear as written, with a number's sign and $.
        return text;
    }
}

// The tokens hold copies of their characters, so Text need only last for this call.
std::vector<TFormToken> SplitFormText(std::string_view Text) {
    return Lexer(Text).Split();
}
