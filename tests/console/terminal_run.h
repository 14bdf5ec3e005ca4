// SPDX-License-Identifier: MIT
#pragma once

// Korvelcon started on a pseudo-terminal of its own, as from a terminal
// window without a job-control shell: the terminal is its controlling one,
// and standard input, output and error are on it unless the test's last step
// in the child sets them up otherwise.

#include "tests/console/become_korvelcon.h"
#include "tests/console/process_state.h"
#include "tests/console/pseudo_terminal.h"
#include "tests/support/hang_guard.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

class TerminalRun : public PseudoTerminal {
  public:
    // `inChild` runs in the child on its terminal, just before the program
    // starts (only calls that are safe after fork).
    explicit TerminalRun(const std::filesystem::path& folder,
                         const std::function<void()>& inChild = {}) {
        child_ = fork();
        if (child_ == 0) {
            close(master_);
            login_tty(slave_);
            BecomeKorvelcon(folder, inChild);
        }
    }
    ~TerminalRun() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // Reads until the output holds `count` prompts; false when the program
    // ends first, or when they do not come within the hang guard.
    bool waitForPrompts(int count) {
        return waitUntil([&] { return prompts() >= count; });
    }

    // Reads until the output holds `text`; false as for waitForPrompts.
    bool waitForText(const std::string& text) {
        return waitUntil([&] { return output().find(text) != std::string::npos; });
    }

    bool waitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "what the test awaited did not come within " << HangGuard.count()
                              << " s; the terminal shows: " << output();
                return false;
            }
            if (!pump()) {
                return false;
            }
        }
        return true;
    }

    // Reads to the end of the program and gives its wait status, or -1 when
    // it does not end within the hang guard (said).
    int finish() {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (pump()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "korvelcon did not end within " << HangGuard.count() << " s";
                return -1;
            }
        }
        return child_ < 0 ? status_ : -1;
    }

    pid_t pid() const { return child_; }
    // The program's side of the terminal.
    int terminal() const { return slave_; }

    void type(const std::string& keys) {
        readsBeforeTyping_ = process_state::readCalls(child_);
        PseudoTerminal::type(keys);
    }

    // The read and write calls the run made, once it has ended.
    const process_state::CallCount& calls() const { return calls_; }

    // Waits until the program sleeps in a key wait with no typed byte left,
    // then takes all that it wrote before. Gives its count of write calls
    // then, or -1 when it never came to a wait.
    long waitForKeyWait() {
        const long writes = process_state::waitUntilWaiting(
            child_, slave_, [&] { takeOutput(0); }, readsBeforeTyping_);
        while (writes >= 0 && takeOutput(0)) {
        }
        return writes;
    }

    // The terminal goes away, as when its window is closed: the read in
    // the wait fails (EIO).
    void closeTheTerminal() {
        close(master_);
        master_ = open("/dev/null", O_RDONLY);
    }
    // The terminal is hung up from its own side, as at a logout (vhangup):
    // the read in the wait finds the end of its input.
    void hangUp() { ASSERT_EQ(ioctl(slave_, TIOCVHANGUP, 0), 0); }

  private:
    // Takes what the program wrote within 100 ms and notes when it has
    // ended; false once it has ended and nothing more is to be read. The
    // test holds the terminal open, so the end is seen by waitpid, not EOF.
    bool pump() {
        if (takeOutput(100)) {
            return true;
        }
        if (child_ > 0 &&
            process_state::reapCounting(child_, &status_, &calls_, WNOHANG) == child_) {
            child_ = -1;
            return true; // one more look for output written just before the end
        }
        return child_ > 0;
    }

    pid_t child_ = -1;
    int status_ = -1;
    process_state::CallCount calls_;
    long readsBeforeTyping_ = -1;
};
