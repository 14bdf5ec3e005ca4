// Korvel as it starts, told to end its message loop right after its window
// has first been shown, and to say when that was. Otherwise the start-up
// code of every program on the layer: WinMain, then the application freed.

#include "platform/vcl/application.h"
#include "platform/vcl/probe/first_show.h"
#include "platform/vcl/winmain.h"

int main() {
    Application->Initialize();
    QuitOnFirstShow(PrintShownTime);
    const int status = WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT);
    Application->Done();
    return status;
}
