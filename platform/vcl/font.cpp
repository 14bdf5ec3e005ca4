// SPDX-License-Identifier: MIT
#include "platform/vcl/font.h"

// Stores a font's properties and calls OnChange after each set, even to an equal value, so that
// the listener already reads the new one.
void TFont::SetCharset(TFontCharset Charset) {
    charset_ = Charset;
    Changed();
}

void TFont::SetColor(TColor Color) {
    color_ = Color;
    Changed();
}

void TFont::SetHeight(int Height) {
    height_ = Height;
    Changed();
}

void TFont::SetName(std::string Name) {
    name_ = std::move(Name);
    Changed();
}

void TFont::SetStyle(TFontStyles Style) {
    style_ = Style;
    Changed();
}

void TFont::Changed() const {
    if (OnChange) {
        OnChange();
    }
}
