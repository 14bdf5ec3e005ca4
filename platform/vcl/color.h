// SPDX-License-Identifier: MIT
#pragma once

// Colours: 0x00BBGGRR for a colour of its own, or one of the system's colours,
// which follow the desktop's palette.

#include <cstdint>

enum TColor : std::uint32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clNavy = 0x800000,
    clRed = 0x0000FF,
    clBlue = 0xFF0000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clWhite = 0xFFFFFF,

    clSystemColor = 0xFF000000,
    clWindow = clSystemColor | 5,
    clWindowText = clSystemColor | 8,
    clBtnFace = clSystemColor | 15,
    clBtnText = clSystemColor | 18,
    clHighlight = clSystemColor | 13,
    clHighlightText = clSystemColor | 14,
    clDefault = 0x20000000,
};

constexpr bool IsSystemColor(TColor Color) {
    return (Color & 0xFF000000u) == clSystemColor;
}
