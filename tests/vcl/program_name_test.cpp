// SPDX-License-Identifier: MIT
// The program's name: its file's name without folder and last suffix, and
// the same in the application's title as in the line of a failed start.
// This test's own file is named ".program_name_test", a name that a leading
// dot makes no suffix of.

#include "platform/vcl/application.h"
#include "platform/vcl/program_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramName, IsTheFileNameWithoutItsFolderAndItsLastSuffix) {
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/usr/bin/korvel", "korvel"},
        {"/tmp/bin/my.viewer.bin", "my.viewer"},
        {"/opt/korvel.d/korvel", "korvel"},
        {"/home/me/.korvel", ".korvel"},
        {"/home/me/.korvel.bin", ".korvel"},
        {"/home/me/korvel.", "korvel"},
        {"korvel.exe", "korvel"},
        {"/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ProgramNameOf(c.path), c.name);
    }
}

TEST(ProgramName, IsTheApplicationsTitle) {
    EXPECT_EQ(ProgramName(), ".program_name_test");
    EXPECT_EQ(Application->Title(), ProgramName());
}

} // namespace
