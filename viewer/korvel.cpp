// SPDX-License-Identifier: MIT
// Korvel: shows what the master boot record of a disk image says about its
// partitions, in one window.

#include "platform/vcl/application.h"
#include "platform/vcl/exception.h"
#include "platform/vcl/winmain.h"
#include "viewer/form1.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
        return 1;
    } catch (...) {
        try {
            throw Exception("");
        } catch (Exception& exception) {
            Application->ShowException(&exception);
        }
        return 1;
    }
    return 0;
}
