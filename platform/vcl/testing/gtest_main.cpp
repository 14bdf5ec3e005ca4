// SPDX-License-Identifier: MIT
// The tests on real widgets run headless, with one application object for
// the whole run; a death test's child process makes its own.

#include "platform/vcl/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    // Without a display Qt would abort; the tests read the widgets back.
    // An offscreen platform of the caller's own (its screens set by a file)
    // stays.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || std::string_view(platform).substr(0, 9) != "offscreen") {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    testing::InitGoogleTest(&argc, argv);
    // A child process of a death test starts afresh rather than from a fork
    // of a process that runs Qt.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GTEST_FLAG_GET(list_tests)) {
        Application->Initialize();
    }
    const int result = RUN_ALL_TESTS();
    Application->Done();
    return result;
}
