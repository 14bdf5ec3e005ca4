// SPDX-License-Identifier: MIT
// The folder that the open dialog starts in, where nothing names one: the
// current folder, however deep; "/" where the current folder has been
// removed.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/current_folder.h"
#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <filesystem>
#include <string>

namespace {

TEST(OpenDialogStart, ACurrentFolderPastTheLongestPathIsShown) {
    const ScratchFolder top;
    // PATH_MAX is 4096 on Linux, making this 4296, more than one system call accepts as a path.
    const DeepFolder deep(top.path().string(), PATH_MAX + 200);
    ASSERT_TRUE(deep.made());
    // Declared after the folders, so it is destroyed before them.
    CurrentFolderSetting current;
    ASSERT_TRUE(current.Enter(deep.path()));
    TOpenDialog dialog(nullptr);
    vcl_testing::ModalDriver driver;
    // The answer is set up first, since Execute returns only once the dialog has closed.
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].folder, deep.path());
    // The listing shows that the folder was read, not merely named.
    EXPECT_EQ(driver.seen()[0].listed, QStringList{QStringLiteral("a.bin")});
}

TEST(OpenDialogStart, ARemovedCurrentFolderStartsAtTheTop) {
    const ScratchFolder top;
    std::filesystem::create_directory(top.path() / "gone");
    CurrentFolderSetting current;
    ASSERT_TRUE(current.Enter((top.path() / "gone").string()));
    // Removed only after it was entered: Linux allows this for an empty folder, and getcwd then
    // fails with ENOENT.
    std::filesystem::remove(top.path() / "gone");
    TOpenDialog dialog(nullptr);
    vcl_testing::ModalDriver driver;
    driver.Cancel();
    dialog.Execute();
    // Stops here if nothing was shown, before element 0 is read.
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].folder, "/");
}

} // namespace
