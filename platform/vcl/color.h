// SPDX-License-Identifier: MIT
#pragma once

// Colours: the system's, which follow the desktop's palette. Only those that
// a form of ours stores; another is added with the form that needs it.

#include <cstdint>

enum TColor : std::uint32_t {
    clWindowText = 0xFF000008,
    clBtnFace = 0xFF00000F,
};
