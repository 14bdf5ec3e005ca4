// SPDX-License-Identifier: MIT
#pragma once

// A slow or hung file system for a test: tests/support/slow_fs.py shows a
// scratch folder at a mount point of its own, with the delays asked for.
// It is taken away when the object goes, also when the test failed, which
// lets every operation that still waits on it go.

#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class SlowMount {
  public:
    // Mounts `source`'s files with slow_fs.py's `options` (such as
    // {"--read-delay", "-1", "--slow", "hung.bin"}). When no mount can be
    // made here, mounted() is false and why() says what went wrong.
    SlowMount(const ScratchFolder& source, const std::vector<std::string>& options) {
        std::vector<std::string> words{"/usr/bin/python3", KORVEL_SLOW_FS, source.path().string(),
                                       at_.path().string()};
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
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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

    ScratchFolder at_;
    pid_t daemon_ = -1;
    bool mounted_ = false;
    std::string why_;
};
