// SPDX-License-Identifier: MIT
// OpenFile on a path longer than the kernel takes whole (PATH_MAX): opened
// by its parts, folder by folder, with the same outcomes as a short path.

#include "platform/winapi/file_calls.h"
#include "tests/support/deep_folder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(LongPath, AFilePastTheLongestPathOpensAndReads) {
    const ScratchFolder top;
    const std::vector<std::uint8_t> bytes{0x55, 0xAA, 0x07};
    const DeepFolder deep(top.path().string(), PATH_MAX + 300, bytes);
    ASSERT_TRUE(deep.made());
    const std::string path = deep.path() + "/a.bin";
    // Guards the premise: a path that fits in PATH_MAX could be opened whole, and the test would
    // pass without exercising the walk by parts.
    ASSERT_GT(path.size(), std::size_t{PATH_MAX});
    // The second spelling doubles the leading slash, so "/x/a.bin" becomes "//x/a.bin"; both must
    // reach the same file.
    for (const std::string& way : {path, "//" + path.substr(1)}) {
        OFSTRUCT of;
        const HFILE file = OpenFile(way.c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << of.nErrCode;
        EXPECT_EQ(of.nErrCode, 0);
        // Larger than the three bytes of the file, so that delivered has to come out as 3 and not
        // merely as the size asked for.
        std::uint8_t read[8] = {};
        DWORD delivered = 0;
        EXPECT_TRUE(ReadFile(file, read, sizeof read, &delivered, nullptr));
        EXPECT_EQ(std::vector<std::uint8_t>(read, read + delivered), bytes);
        EXPECT_TRUE(CloseHandle(file));
    }
}

TEST(LongPath, WhatIsNotThereOrNoFolderSaysWhy) {
    const ScratchFolder top;
    const DeepFolder deep(top.path().string(), PATH_MAX + 300);
    ASSERT_TRUE(deep.made());
    // A missing last part and a missing folder on the way both give ENOENT; a.bin used as a folder
    // gives ENOTDIR, which needs a.bin to exist.
    const struct {
        std::string path;
        WORD error;
    } cases[] = {
        {deep.path() + "/absent.bin", ENOENT},
        {deep.path() + "/absent/a.bin", ENOENT},
        {deep.path() + "/a.bin/a.bin", ENOTDIR},
    };
    for (const auto& c : cases) {
        // The last 20 characters are enough to tell the cases apart, and keep thousands of others
        // out of a failure message.
        SCOPED_TRACE(c.path.substr(c.path.size() - 20));
        OFSTRUCT of;
        EXPECT_EQ(OpenFile(c.path.c_str(), &of, OF_READ), HFILE_ERROR);
        EXPECT_EQ(of.nErrCode, c.error);
    }
}

} // namespace
