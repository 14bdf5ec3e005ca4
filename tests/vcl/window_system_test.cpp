// SPDX-License-Identifier: MIT
// Once the window system has started, Qt's messages reach standard error as
// Qt writes them: only those of the start are held back, until it has
// succeeded. The gtest main started it; each case runs in a process of its
// own, which starts it afresh.

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdlib>

namespace {

TEST(WindowSystem, QtsMessagesAfterTheStartReachStandardError) {
    EXPECT_EXIT(
        {
            qWarning("a warning after the start");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "a warning after the start");
}

} // namespace
