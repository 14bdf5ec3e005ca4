// SPDX-License-Identifier: MIT
#pragma once

// A pseudo-terminal for a run of Korvelcon: the test holds the master side,
// types into it and takes what the program writes; the program's side is the
// slave. The terminal's mode is read on the slave side, as the program sets it.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// Echo and line mode: both off while a key wait waits.
constexpr tcflag_t KeyModeFlags = ECHO | ICANON;
inline const std::string Prompt = "Press any key to continue ...";

class PseudoTerminal {
  public:
    PseudoTerminal() {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty");
        }
        tcgetattr(slave_, &before_);
    }
    ~PseudoTerminal() {
        close(master_);
        close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    void type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // The window resized, which the program's process group hears (SIGWINCH).
    void resize(unsigned short rows, unsigned short columns) {
        const winsize size{rows, columns, 0, 0};
        ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    }

    termios mode() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    // The mode before the program ran.
    const termios& before() const { return before_; }
    const std::string& output() const { return output_; }

    // How many key-wait prompts the program has written so far.
    int prompts() const {
        int n = 0;
        for (auto at = output_.find(Prompt); at != std::string::npos;
             at = output_.find(Prompt, at + 1)) {
            ++n;
        }
        return n;
    }

  protected:
    // Takes what the program wrote within `timeoutMs`; false when nothing came.
    bool takeOutput(int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                output_.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
        }
        return false;
    }

    int master_ = -1;
    int slave_ = -1;

  private:
    termios before_{};
    std::string output_;
};
