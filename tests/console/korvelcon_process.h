// SPDX-License-Identifier: MIT
#pragma once

// Korvelcon as a real process, for the tests that run it on pipes and files:
// started in a folder with standard input from /dev/null and standard output
// and error on pipes that the test reads, each of which a test may set up
// otherwise in the child before the program starts.

#include "tests/console/become_korvelcon.h"
#include "tests/console/process_state.h"
#include "tests/support/hang_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;                // the exit status, -1 when ended by a signal or killed
    process_state::CallCount calls; // the read and write calls the run made
};

class KorvelconProcess {
  public:
    // `inChild` runs in the child just before the program starts (only calls
    // that are safe after fork), after the folder and the three descriptors
    // are set up.
    explicit KorvelconProcess(const std::filesystem::path& folder,
                              const std::function<void()>& inChild = {}) {
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        child_ = fork();
        if (child_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            const int in = open("/dev/null", O_RDONLY);
            dup2(in, STDIN_FILENO);
            close(in);
            BecomeKorvelcon(folder, inChild);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~KorvelconProcess() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        closeFd(out_);
        closeFd(err_);
    }
    KorvelconProcess(const KorvelconProcess&) = delete;
    KorvelconProcess& operator=(const KorvelconProcess&) = delete;

    pid_t pid() const { return child_; }
    const std::string& out() const { return outcome_.out; }

    // Reads standard output until it holds `text`; false when the output
    // ends first, or when it does not come within the hang guard (said).
    bool waitForOutput(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (outcome_.out.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "no \"" << text << "\" on korvelcon's output within "
                              << HangGuard.count() << " s";
                return false;
            }
            if (!pump(100)) {
                return false;
            }
        }
        return true;
    }

    // Reads both outputs to their end and waits for the program to end. One
    // that has not ended within the hang guard is killed, and the test fails.
    Outcome finish() {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (out_ >= 0 || err_ >= 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "korvelcon did not end within " << HangGuard.count() << " s";
                kill(child_, SIGKILL);
                break;
            }
            pump(100);
        }
        int status = 0;
        if (child_ > 0 && process_state::reapCounting(child_, &status, &outcome_.calls) == child_) {
            child_ = -1;
            outcome_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return outcome_;
    }

  private:
    // Takes what came on either output within `timeoutMs`; false once both
    // have ended.
    bool pump(int timeoutMs) {
        pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (poll(p, 2, timeoutMs) > 0) {
            take(p[0], out_, outcome_.out);
            take(p[1], err_, outcome_.err);
        }
        return out_ >= 0 || err_ >= 0;
    }

    static void take(const pollfd& p, int& fd, std::string& into) {
        if (fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
        } else {
            closeFd(fd);
        }
    }

    static void closeFd(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

    pid_t child_ = -1;
    int out_ = -1;
    int err_ = -1;
    Outcome outcome_;
};

// A whole run: started, read to its end.
inline Outcome runKorvelcon(const std::filesystem::path& folder,
                            const std::function<void()>& inChild = {}) {
    KorvelconProcess process(folder, inChild);
    return process.finish();
}
