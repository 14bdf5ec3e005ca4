// SPDX-License-Identifier: MIT
#pragma once

// What a running Korvelcon is doing, read from /proc, so that a test can tell
// for certain that the program is waiting for a key with nothing left to
// read, rather than guess it from a pause: it sleeps in a read of standard
// input (or, on a descriptor left non-blocking, in poll) while its input
// holds no byte. Its count of write calls tells whether it wrote before.

#include "tests/support/hang_guard.h"

#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace process_state {

inline std::string procFile(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The state letter of /proc/PID/stat: S sleeping, R running, Z ended ...
inline char state(pid_t pid) {
    const std::string stat = procFile(pid, "stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// Sleeping in poll (or ppoll).
inline bool sleepsInPoll(pid_t pid) {
    std::istringstream call(procFile(pid, "syscall"));
    long number = -1;
    return (call >> number) && (number == SYS_poll || number == SYS_ppoll) && state(pid) == 'S';
}

// Sleeping in read(0, ...), or in poll, as a key wait does.
inline bool sleepsInKeyRead(pid_t pid) {
    std::istringstream call(procFile(pid, "syscall"));
    long number = -1;
    std::string fd;
    if (!(call >> number >> fd)) {
        return false; // "running", or gone
    }
    const bool inRead = number == SYS_read && fd == "0x0";
    const bool inPoll = number == SYS_poll || number == SYS_ppoll;
    return (inRead || inPoll) && state(pid) == 'S';
}

// Sleeping in write(`fd`, ...): held up by the file it writes to.
inline bool sleepsInWrite(pid_t pid, int fd) {
    std::istringstream call(procFile(pid, "syscall"));
    long number = -1;
    std::string first;
    std::ostringstream wanted;
    wanted << "0x" << std::hex << fd;
    return (call >> number >> first) && number == SYS_write && first == wanted.str() &&
           state(pid) == 'S';
}

// A signal sent to the process and not yet taken (nor dropped by the kernel
// as ignored): once none is, the process has dealt with those sent before.
inline bool signalsPending(pid_t pid) {
    std::istringstream status(procFile(pid, "status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
            if (line.find_first_not_of("0 \t", 7) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

inline long ioCount(pid_t pid, const std::string& name) {
    std::istringstream io(procFile(pid, "io"));
    std::string key;
    long value = -1;
    while (io >> key >> value) {
        if (key == name) {
            return value;
        }
    }
    return -1;
}

// The write and read calls the process has made so far.
inline long writeCalls(pid_t pid) {
    return ioCount(pid, "syscw:");
}
inline long readCalls(pid_t pid) {
    return ioCount(pid, "syscr:");
}

// The read and write calls a run made in all. A run that waits as it should
// makes a few (a few dozen under the sanitizers, whose start and leak check
// read /proc), one that spins on a failing or empty call thousands, however
// busy the machine: unlike its CPU time, the count does not grow with load.
struct CallCount {
    long reads = -1;
    long writes = -1;
    long all() const { return reads + writes; }
};

// A whole run of the sample made no more calls than one that waits as it
// should: about 15 in a plain build, 50 under the sanitizers, while a spin
// makes thousands in a second.
inline void ExpectNoSpin(const CallCount& calls) {
    constexpr long Most = 300;
    EXPECT_GE(calls.reads, 0) << "no count of the run's calls";
    EXPECT_LE(calls.all(), Most) << calls.reads << " reads and " << calls.writes << " writes";
}

// Reaps the child `pid` once it has ended (at once, or 0 while it runs,
// with WNOHANG in `options`), taking its calls first while it is a zombie
// and /proc still holds them. Gives what waitpid gives.
inline pid_t reapCounting(pid_t pid, int* status, CallCount* calls, int options = 0) {
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT | options) != 0) {
        return -1;
    }
    if (ended.si_pid != pid) {
        return 0;
    }
    calls->reads = readCalls(pid);
    calls->writes = writeCalls(pid);
    return waitpid(pid, status, 0);
}

inline int unreadBytes(int fd) {
    int n = -1;
    ioctl(fd, FIONREAD, &n);
    return n;
}

// Looks every millisecond, within the hang guard, until the program sleeps in a
// key wait and `input` (a descriptor on its standard input) holds nothing
// more to read. A terminal hands typed bytes on a moment later, so a caller
// that has just typed gives the count of read calls before it typed: the
// program must have read since. Gives its count of write calls at that
// moment, or -1 when it never came to that (it ended, or spins).
inline long waitUntilWaiting(pid_t pid, int input, const std::function<void()>& meanwhile = {},
                             long readsBefore = -1) {
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (std::chrono::steady_clock::now() < deadline) {
        // The write count first: if the program then sleeps in the wait,
        // it wrote nothing in between.
        const long writes = writeCalls(pid);
        if (writes >= 0 && readCalls(pid) > readsBefore && unreadBytes(input) == 0 &&
            sleepsInKeyRead(pid) && writeCalls(pid) == writes) {
            return writes;
        }
        if (meanwhile) {
            meanwhile();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

} // namespace process_state
