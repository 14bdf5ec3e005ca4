// SPDX-License-Identifier: MIT
#include "platform/vcl/font.h"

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

void TFont::Changed() const {
    if (OnChange) {
        OnChange();
    }
}
