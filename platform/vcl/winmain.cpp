// SPDX-License-Identifier: MIT
// The start-up code of a program on the layer. The command line goes to no
// one; the application's forms and the window system are freed after the
// program's entry function has returned.

#include "platform/vcl/winmain.h"
#include "platform/vcl/application.h"

int main() {
    const int status = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    Application->Done();
    return status;
}
