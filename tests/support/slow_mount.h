// SPDX-License-Identifier: MIT
#pragma once

// A slow or hung file system for a test: tests/support/slow_fs.py shows a
// scratch folder at a mount point of its own, with the delays asked for.
// It is taken away when the object goes, also when the test failed, which
// lets every operation that still waits on it go. It records which thread
// asked each call, for tests of what must never wait for the file system.

#include "tests/support/hang_guard.h"
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char** environ;

// A call that the mount was asked.
struct FsCall {
    pid_t process = 0;
    pid_t thread = 0; // the caller's, as gettid() gives it
    std::string op;   // "getattr" (a look-up, stat), "readdir", "opendir", "open", "read" ...
    std::string path; // below the mount, from "/"
    bool operator==(const FsCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FsCall& call) {
    return out << call.op << " " << call.path << " by thread " << call.thread << " of process "
               << call.process;
}

class SlowMount {
  public:
    // Mounts `source`'s files with slow_fs.py's `options` (such as
    // {"--read-delay", "-1", "--slow", "hung.bin"}). When no mount can be
    // made here, mounted() is false and why() says what went wrong.
    SlowMount(const ScratchFolder& source, const std::vector<std::string>& options) {
        std::vector<std::string> words{"/usr/bin/python3",  KORVEL_SLOW_FS, source.path().string(),
                                       at_.path().string(), "--calls",      callLog()};
        words.insert(words.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            why_ = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const int spawned =
            ::posix_spawn(&daemon_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            daemon_ = -1;
            why_ = "cannot start " + words[0];
            return;
        }
        // "ready" once the mount answers; nothing (the end of the pipe) when
        // the daemon gave up, for want of /dev/fuse or of the right to mount.
        std::string said;
        const auto until = std::chrono::steady_clock::now() + HangGuard;
        while (said.find("ready\n") == std::string::npos &&
               std::chrono::steady_clock::now() < until) {
            pollfd ready{out[0], POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) {
                continue;
            }
            char chunk[64];
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n <= 0) {
                break;
            }
            said.append(chunk, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        mounted_ = said.find("ready\n") != std::string::npos;
        if (!mounted_) {
            why_ = "slow_fs.py could not mount FUSE here";
            unmount();
        }
    }
    ~SlowMount() { unmount(); }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // A file's path in the mount.
    std::string path(const std::string& name) const { return (at_.path() / name).string(); }

    // The calls the mount has been asked so far, in the order they came,
    // each with the thread that asked it (the daemon's own left out). A
    // call is there once the file system has it, before any delay; one
    // made on a thread aside may come a moment after the test asked for it.
    // A test that never lets the window wait for the file system takes the
    // window's thread id (gettid() on the thread that runs the event loop,
    // the test's own) and expects callsBy(that id) to be empty: that holds
    // however short a call would have been, and however busy the machine.
    std::vector<FsCall> calls() const {
        std::vector<FsCall> calls;
        std::ifstream log(callLog());
        std::string line;
        while (std::getline(log, line) &&
               !log.eof()) { // a last line without its end is not whole yet
            std::istringstream words(line);
            FsCall call;
            words >> call.process >> call.thread >> call.op;
            std::getline(words >> std::ws, call.path);
            calls.push_back(call);
        }
        return calls;
    }
    std::vector<FsCall> callsBy(pid_t thread) const {
        std::vector<FsCall> by;
        for (const FsCall& call : calls()) {
            if (call.thread == thread) {
                by.push_back(call);
            }
        }
        return by;
    }
    // Waits until `times` calls of `op` on `path` have come in all; false,
    // said, when they did not within the hang guard.
    bool waitForCall(const std::string& op, const std::string& path, int times = 1) const {
        const auto until = std::chrono::steady_clock::now() + HangGuard;
        while (count(op, path) < times) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "not " << times << " " << op << " of " << path << " within "
                              << HangGuard.count() << " s";
                return false;
            }
            ::usleep(1000);
        }
        return true;
    }
    // How many calls of `op` on `path` (below the mount, from "/") came.
    int count(const std::string& op, const std::string& path) const {
        int n = 0;
        for (const FsCall& call : calls()) {
            n += call.op == op && call.path == path ? 1 : 0;
        }
        return n;
    }

    // Takes the mount away (lazily, so that it goes even while a read waits
    // on it) and waits for the daemon to end; may be called early.
    void unmount() {
        if (daemon_ < 0) {
            return;
        }
        if (mounted_) {
            std::string mountPoint = at_.path().string();
            char tool[] = "fusermount";
            char lazy[] = "-uz";
            char* argv[] = {tool, lazy, mountPoint.data(), nullptr};
            pid_t helper = -1;
            if (::posix_spawnp(&helper, tool, nullptr, nullptr, argv, environ) == 0) {
                reap(helper, std::chrono::seconds(10));
            }
        }
        if (!reap(daemon_, std::chrono::seconds(5))) {
            ::kill(daemon_, SIGKILL);
            reap(daemon_, std::chrono::seconds(5));
        }
        daemon_ = -1;
        mounted_ = false;
    }

  private:
    // Waits up to `bound` for the process to end; true when it has.
    static bool reap(pid_t child, std::chrono::seconds bound) {
        const auto until = std::chrono::steady_clock::now() + bound;
        do {
            int status = 0;
            const pid_t ended = ::waitpid(child, &status, WNOHANG);
            if (ended == child || (ended < 0 && errno == ECHILD)) {
                return true;
            }
            ::usleep(10000);
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    std::string callLog() const { return (record_.path() / "calls").string(); }

    ScratchFolder at_;
    ScratchFolder record_;
    pid_t daemon_ = -1;
    bool mounted_ = false;
    std::string why_;
};
