// SPDX-License-Identifier: MIT
// The folder that the open dialog starts in, where nothing names one: the
// current folder, however deep; "/" where the current folder has been
// removed.

#include "platform/vcl/open_dialog.h"
#include "platform/vcl/testing/modal_driver.h"
#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <climits>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int HangGuardMs = 60000;

// The current folder as a test sets it (by a descriptor, as a path may be
// too long), and as it was afterwards.
class CurrentFolderSetting {
  public:
    CurrentFolderSetting() : was_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~CurrentFolderSetting() {
        if (was_ >= 0) {
            EXPECT_EQ(::fchdir(was_), 0);
            ::close(was_);
        }
    }
    bool Enter(const std::string& Path) {
        // Name by name where the whole is too long.
        int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const auto& name : std::filesystem::path(Path).relative_path()) {
            const int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = next;
        }
        const bool entered = folder >= 0 && ::fchdir(folder) == 0;
        ::close(folder);
        return entered;
    }

  private:
    int was_;
};

TEST(OpenDialogStart, ACurrentFolderPastTheLongestPathIsShown) {
    const ScratchFolder top;
    const DeepFolder deep(top.path().string(), PATH_MAX + 200);
    ASSERT_TRUE(deep.made());
    CurrentFolderSetting current;
    ASSERT_TRUE(current.Enter(deep.path()));
    TOpenDialog dialog(nullptr);
    vcl_testing::ModalDriver driver(HangGuardMs);
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].folder, deep.path());
    EXPECT_EQ(driver.seen()[0].listed, QStringList{QStringLiteral("a.bin")});
}

TEST(OpenDialogStart, ARemovedCurrentFolderStartsAtTheTop) {
    const ScratchFolder top;
    std::filesystem::create_directory(top.path() / "gone");
    CurrentFolderSetting current;
    ASSERT_TRUE(current.Enter((top.path() / "gone").string()));
    std::filesystem::remove(top.path() / "gone");
    TOpenDialog dialog(nullptr);
    vcl_testing::ModalDriver driver(HangGuardMs);
    driver.Cancel();
    dialog.Execute();
    ASSERT_EQ(driver.seen().size(), 1u);
    EXPECT_EQ(driver.seen()[0].folder, "/");
}

} // namespace
