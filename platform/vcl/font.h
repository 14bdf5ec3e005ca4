// SPDX-License-Identifier: MIT
#pragma once

// A form's typeface, which its controls show as well. A change is passed on
// to the form. Text is single-byte; the style is always regular.

#include "platform/vcl/color.h"

#include <functional>
#include <string>

class TFont {
  public:
    TColor Color() const { return color_; }
    // Negative: the characters' height in pixels; positive: the height of
    // the character cell; 0: the desktop's size.
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }

    void SetColor(TColor Color);
    void SetHeight(int Height);
    void SetName(std::string Name);

    std::function<void()> OnChange;

  private:
    void Changed() const;

    TColor color_ = clWindowText;
    int height_ = -11;
    std::string name_ = "MS Sans Serif";
};
