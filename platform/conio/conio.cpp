#include "platform/conio/conio.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's mode as it was before the key wait, kept where a signal
// handler can reach it so that no way out leaves the terminal without echo.
termios savedMode;
volatile std::sig_atomic_t modeChanged = 0;

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void restoreMode() {
    if (modeChanged) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
    }
}

void applyKeyMode() {
    termios raw = savedMode;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    modeChanged = 1;
}

// Restores the terminal, then lets the signal do what it would have done.
void onEndingSignal(int signo) {
    restoreMode();
    modeChanged = 0;
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

// Ctrl-Z during the wait: give the shell its terminal back as it was, and
// take the key mode again when the program is resumed.
void onStop(int) {
    const int savedErrno = errno;
    restoreMode();
    std::signal(SIGTSTP, SIG_DFL);
    // The signal is held back while its handler runs; let this one through.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    // Resumed here (or never stopped: a program whose shell is gone is not).
    struct sigaction again {};
    again.sa_handler = onStop;
    sigaction(SIGTSTP, &again, nullptr);
    applyKeyMode();
    errno = savedErrno;
}

class SignalGuard {
  public:
    SignalGuard() {
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        for (int i = 0; i < count; ++i) {
            sigaction(endingSignals[i], &action, &previous[i]);
        }
        struct sigaction stop {};
        stop.sa_handler = onStop;
        sigaction(SIGTSTP, &stop, &previousStop);
    }
    ~SignalGuard() {
        for (int i = 0; i < count; ++i) {
            sigaction(endingSignals[i], &previous[i], nullptr);
        }
        sigaction(SIGTSTP, &previousStop, nullptr);
    }
    SignalGuard(const SignalGuard&) = delete;
    SignalGuard& operator=(const SignalGuard&) = delete;

  private:
    static constexpr int count = sizeof endingSignals / sizeof endingSignals[0];
    struct sigaction previous[count] {};
    struct sigaction previousStop {};
};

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

int getch() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedMode) != 0) {
        std::fflush(stdout);
        return readByte();
    }
    SignalGuard guard;
    // Echo goes off before the prompt shows, so a key pressed as soon as it
    // appears is not echoed either.
    applyKeyMode();
    std::fflush(stdout);
    const int key = readByte();
    if (key == 0x1B) {
        dropRestOfEscapeSequence();
    }
    restoreMode();
    modeChanged = 0;
    return key;
}
