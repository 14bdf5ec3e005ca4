// SPDX-License-Identifier: MIT
#pragma once

// The entry of a windowed program: the program defines WinMain, and the
// layer's start-up code calls it. A program here uses none of its arguments.

using HINSTANCE = void*;
using LPSTR = char*;

constexpr int SW_SHOWDEFAULT = 10;

int WinMain(HINSTANCE Instance, HINSTANCE PrevInstance, LPSTR CmdLine, int CmdShow);
