// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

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
