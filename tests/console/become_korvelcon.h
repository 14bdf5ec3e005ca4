// SPDX-License-Identifier: MIT
#pragma once

// The last steps of a forked child that becomes Korvelcon, once the test has
// set up its descriptors: into the folder, no core files (the tests send
// signals that dump core), the test's own last step, then the program.

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

// Only calls that are safe after fork. Ends the child with 127 where the
// folder or the program cannot be entered.
[[noreturn]] inline void BecomeKorvelcon(const std::filesystem::path& folder,
                                         const std::function<void()>& inChild = {}) {
    if (chdir(folder.c_str()) != 0) {
        _exit(127);
    }
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (inChild) {
        inChild();
    }
    execl(KORVELCON_PATH, KORVELCON_PATH, static_cast<char*>(nullptr));
    _exit(127);
}
