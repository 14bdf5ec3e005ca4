// SPDX-License-Identifier: MIT
#pragma once

// What the threads of this test process are doing, read from /proc, so that a
// test acts once a reader is seen blocked (in read, poll ...) rather than
// after a pause that a loaded machine may outlast.

#include "tests/support/hang_guard.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>

namespace thread_state {

// The system calls of a reader that waits for bytes.
inline const std::initializer_list<long> Poll = {SYS_poll, SYS_ppoll};
inline const std::initializer_list<long> Read = {SYS_read};

inline pid_t currentThread() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

inline std::string taskFile(pid_t thread, const char* name) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Thread `thread` of this process sleeps in one of `calls`.
inline bool sleepsIn(pid_t thread, std::initializer_list<long> calls) {
    std::istringstream call(taskFile(thread, "syscall"));
    long number = -1;
    if (!(call >> number) || std::find(calls.begin(), calls.end(), number) == calls.end()) {
        return false; // another call, "running", or gone
    }
    const std::string stat = taskFile(thread, "stat");
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

// Some thread of this process other than the caller sleeps in one of `calls`.
inline bool someThreadSleepsIn(std::initializer_list<long> calls) {
    const pid_t self = currentThread();
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ignored)) {
        const pid_t thread = static_cast<pid_t>(std::stol(task.path().filename().string()));
        if (thread != self && sleepsIn(thread, calls)) {
            return true;
        }
    }
    return false;
}

// Looks every millisecond until `seen` holds; false when `bound` (a hang
// guard) passed first.
inline bool waitUntil(const std::function<bool()>& seen,
                      std::chrono::milliseconds bound = HangGuard) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!seen()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace thread_state
