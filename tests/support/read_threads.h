// SPDX-License-Identifier: MIT
#pragma once

// The threads of Korvel's reads in this test process, told by the name that
// readImage gives them ("korvel read"): those still running after readImage
// has returned are the reads it gave up on, each holding a descriptor.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace read_threads {

inline int running() {
    int count = 0;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "korvel read") {
            ++count;
        }
    }
    return count;
}

// Waits until no read's thread runs, `bound` at most.
inline bool allEnd(std::chrono::steady_clock::duration bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (running() > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return running() == 0;
}

} // namespace read_threads
