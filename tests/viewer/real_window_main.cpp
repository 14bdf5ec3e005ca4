// SPDX-License-Identifier: MIT
// The main of the tests of Korvel's window in a real X server (run under
// Xvfb, with Qt's xcb platform): one application for the whole run, on the
// platform that the environment names.

#include "platform/vcl/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    const int result = RUN_ALL_TESTS();
    Application->Done();
    return result;
}
