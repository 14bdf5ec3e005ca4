// SPDX-License-Identifier: MIT
#include "platform/conio/conio.h"

#include "platform/conio/output.h"

#include <cerrno>
#include <csignal>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's mode as it was before the key wait, kept where a signal
// handler can reach it so that no way out leaves the terminal without echo.
termios savedMode;
// Set while the terminal is (or is being put) in key mode. It is only changed
// with the handled signals held back, so a handler never sees it half done.
volatile std::sig_atomic_t inKeyMode = 0;

// Every signal whose default action ends the program.
constexpr int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGXFSZ,
                                 SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr int endingCount = sizeof endingSignals / sizeof endingSignals[0];

// Only what may be called from a signal handler: tcsetattr, sigaction,
// sigprocmask, raise.

void setKeyMode() {
    termios raw = savedMode;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void setSavedMode() {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

void setDisposition(int signo, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signo, &action, nullptr);
}

// Lets one signal through now; it is held back while its own handler runs.
void raiseNow(int signo) {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signo);
    sigprocmask(SIG_UNBLOCK, &one, nullptr);
    raise(signo);
}

// Restores the terminal, then ends the program as the signal would have.
void onEndingSignal(int signo) {
    if (inKeyMode) {
        setSavedMode();
    }
    setDisposition(signo, SIG_DFL);
    raiseNow(signo);
}

// Ctrl-Z during the wait: give the shell its terminal back as it was while
// the program is stopped, and take the key mode again on resume only if the
// wait was in it.
void onStop(int signo) {
    const int savedErrno = errno;
    const bool wasInKeyMode = inKeyMode;
    if (wasInKeyMode) {
        setSavedMode();
    }
    setDisposition(signo, SIG_DFL);
    raiseNow(signo);
    // Resumed here (or never stopped: a program whose shell is gone is not).
    setDisposition(signo, onStop);
    if (wasInKeyMode) {
        setKeyMode();
    }
    errno = savedErrno;
}

// Holds the handled signals back for a moment, so that the mode and the flag
// that tells it change together.
class HeldSignals {
  public:
    HeldSignals() {
        sigset_t all;
        sigemptyset(&all);
        for (const int signo : endingSignals) {
            sigaddset(&all, signo);
        }
        sigaddset(&all, SIGTSTP);
        sigprocmask(SIG_BLOCK, &all, &previous_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t previous_{};
};

// Installs the handlers for the time of one wait. A signal that the caller
// set to be ignored (nohup, trap '' INT) stays ignored.
class SignalGuard {
  public:
    SignalGuard() {
        for (int i = 0; i < endingCount; ++i) {
            take(endingSignals[i], onEndingSignal, previous_[i], taken_[i]);
        }
        take(SIGTSTP, onStop, previousStop_, takenStop_);
    }
    ~SignalGuard() {
        for (int i = 0; i < endingCount; ++i) {
            if (taken_[i]) {
                sigaction(endingSignals[i], &previous_[i], nullptr);
            }
        }
        if (takenStop_) {
            sigaction(SIGTSTP, &previousStop_, nullptr);
        }
    }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

  private:
    static void take(int signo, void (*handler)(int), struct sigaction& previous, bool& taken) {
        sigaction(signo, nullptr, &previous);
        taken = previous.sa_handler != SIG_IGN;
        if (taken) {
            setDisposition(signo, handler);
        }
    }

    struct sigaction previous_[endingCount] {};
    bool taken_[endingCount]{};
    struct sigaction previousStop_ {};
    bool takenStop_ = false;
};

// One byte from standard input. Standard input may have been left
// non-blocking by another program on the same terminal; then the wait is made
// in poll, so that it still waits for the key.
int readByte() {
    unsigned char byte = 0;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1) {
            return byte;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd in{STDIN_FILENO, POLLIN, 0};
            poll(&in, 1, -1);
            continue;
        }
        return -1;
    }
}

// A key such as an arrow sends several bytes at once; the rest of them belong
// to the same press and must not end the next wait.
void dropRestOfEscapeSequence() {
    termios peek{};
    tcgetattr(STDIN_FILENO, &peek);
    peek.c_cc[VMIN] = 0;
    peek.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &peek);
    unsigned char rest[16];
    while (read(STDIN_FILENO, rest, sizeof rest) > 0) {
    }
}

} // namespace

int getch(std::string_view screen) {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedMode) != 0) {
        if (const int writeError = writeOut(screen)) {
            return writeError;
        }
        readByte();
        return 0;
    }
    SignalGuard guard;
    {
        HeldSignals held;
        inKeyMode = 1;
        setKeyMode();
    }
    // Echo goes off before the prompt shows, so a key pressed as soon as it
    // appears is not echoed either.
    const int writeError = writeOut(screen);
    const int key = writeError == 0 ? readByte() : -1;
    {
        // The rest of the arrow's bytes are read in a mode of their own, and
        // a stop in there must not take the key mode again on resume.
        HeldSignals held;
        if (key == 0x1B) {
            dropRestOfEscapeSequence();
        }
        setSavedMode();
        inKeyMode = 0;
    }
    return writeError;
}
