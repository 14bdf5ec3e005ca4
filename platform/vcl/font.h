// SPDX-License-Identifier: MIT
#pragma once

// A control's typeface. A change is passed on to the control that shows it.

#include "platform/vcl/color.h"

#include <cstdint>
#include <functional>
#include <string>

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t; // a set of TFontStyle

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset OEM_CHARSET = 255;

class TFont {
  public:
    TFontCharset Charset() const { return charset_; }
    TColor Color() const { return color_; }
    // Negative: the characters' height in pixels; positive: the height of
    // the character cell; 0: the desktop's size.
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    TFontStyles Style() const { return style_; }

    // Text is single-byte: the charset is kept and changes nothing.
    void SetCharset(TFontCharset Charset);
    void SetColor(TColor Color);
    void SetHeight(int Height);
    void SetName(std::string Name);
    void SetStyle(TFontStyles Style);

    std::function<void()> OnChange;

  private:
    void Changed() const;

    TFontCharset charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    int height_ = -11;
    std::string name_ = "MS Sans Serif";
    TFontStyles style_ = 0;
};
