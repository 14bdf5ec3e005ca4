// SPDX-License-Identifier: MIT
// Korvelcon stopped with Ctrl-Z and resumed, as under an interactive shell:
// a parent in the same session as the program, on the program's controlling
// terminal, runs it as a job in its own process group in the foreground,
// takes the terminal back while it is stopped and resumes it as `fg` does.
// Only then does the kernel really stop the program at Ctrl-Z.

#include "tests/console/become_korvelcon.h"
#include "tests/console/process_state.h"
#include "tests/console/pseudo_terminal.h"
#include "tests/console/valid_image.h"
#include "tests/support/hang_guard.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the shell tells the test, one byte each: the job has stopped, or it
// has ended (then its wait status follows).
constexpr char Stopped = 'S';
constexpr char Ended = 'E';
// What the test tells the shell: bring the job back to the foreground.
constexpr char Foreground = 'F';

class ShellRun : public PseudoTerminal {
  public:
    explicit ShellRun(const std::filesystem::path& folder) {
        if (pipe(events_) != 0 || pipe(commands_) != 0) {
            throw std::runtime_error("pipe");
        }
        shell_ = fork();
        if (shell_ == 0) {
            runShell(folder);
        }
        close(events_[1]);
        close(commands_[0]);
        if (!readEvent(&job_, sizeof job_)) {
            throw std::runtime_error("no job");
        }
    }
    ~ShellRun() {
        if (shell_ > 0) {
            // The shell is the session leader: its end hangs up the job too.
            kill(shell_, SIGKILL);
            waitpid(shell_, nullptr, 0);
        }
        close(events_[0]);
        close(commands_[1]);
    }
    ShellRun(const ShellRun&) = delete;
    ShellRun& operator=(const ShellRun&) = delete;

    bool waitForPrompts(int count) {
        return within([&] { return prompts() >= count; });
    }

    // Takes the job's output until `done` holds; false when the hang guard passed.
    bool waitUntil(const std::function<bool()>& done) { return within(done); }

    pid_t job() const { return job_; }
    // The job's side of the terminal.
    int terminal() const { return slave_; }

    // Waits for the shell to see the job stop.
    bool waitForStop() { return nextEvent() == Stopped; }

    // Brings the stopped job back, as `fg` does.
    void resume() { ASSERT_EQ(write(commands_[1], &Foreground, 1), 1); }

    // Waits until the terminal's mode matches; the job takes it on its own time.
    bool waitForMode(const std::function<bool(tcflag_t)>& matches) {
        return within([&] { return matches(mode().c_lflag); });
    }

    // Waits for the job's end and gives its wait status, or -1.
    int finish() {
        if (nextEvent() != Ended) {
            return -1;
        }
        int status = -1;
        if (!readEvent(&status, sizeof status)) {
            return -1;
        }
        waitpid(shell_, nullptr, 0);
        shell_ = -1;
        return status;
    }

  private:
    // The shell: its own session on the terminal, the job in a process group
    // of its own made the terminal's foreground group.
    [[noreturn]] void runShell(const std::filesystem::path& folder) {
        close(master_);
        close(events_[0]);
        close(commands_[1]);
        if (setsid() < 0 || ioctl(slave_, TIOCSCTTY, 0) != 0) {
            _exit(126);
        }
        // As an interactive shell: it may hand the terminal around from the
        // background, and is not stopped itself.
        signal(SIGTTOU, SIG_IGN);
        signal(SIGTTIN, SIG_IGN);
        signal(SIGTSTP, SIG_IGN);
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            tcsetpgrp(slave_, getpid());
            signal(SIGTTOU, SIG_DFL);
            signal(SIGTTIN, SIG_DFL);
            signal(SIGTSTP, SIG_DFL);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            dup2(slave_, STDERR_FILENO);
            close(slave_);
            close(events_[1]);
            close(commands_[0]);
            BecomeKorvelcon(folder);
        }
        setpgid(job, job);
        tcsetpgrp(slave_, job);
        tell(&job, sizeof job);
        for (;;) {
            int status = 0;
            if (waitpid(job, &status, WUNTRACED) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                _exit(125);
            }
            if (WIFSTOPPED(status)) {
                tcsetpgrp(slave_, getpgrp());
                tell(&Stopped, 1);
                char command = 0;
                if (read(commands_[0], &command, 1) != 1) {
                    kill(-job, SIGKILL);
                    _exit(124);
                }
                tcsetpgrp(slave_, job);
                kill(-job, SIGCONT);
                continue;
            }
            tell(&Ended, 1);
            tell(&status, sizeof status);
            _exit(0);
        }
    }

    void tell(const void* what, std::size_t size) const {
        if (write(events_[1], what, size) != static_cast<ssize_t>(size)) {
            _exit(123);
        }
    }

    // Takes what the job wrote within 50 ms.
    void pump() { takeOutput(50); }

    bool within(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            pump();
        }
        return true;
    }

    bool readEvent(void* into, std::size_t size) {
        char* at = static_cast<char*>(into);
        std::size_t got = 0;
        const bool done = within([&] {
            pollfd p{events_[0], POLLIN, 0};
            if (poll(&p, 1, 0) > 0) {
                const ssize_t n = read(events_[0], at + got, size - got);
                if (n <= 0) {
                    return true; // the shell is gone
                }
                got += static_cast<std::size_t>(n);
            }
            return got == size;
        });
        return done && got == size;
    }

    char nextEvent() {
        char event = 0;
        return readEvent(&event, 1) ? event : 0;
    }

    int events_[2] = {-1, -1};
    int commands_[2] = {-1, -1};
    pid_t shell_ = -1;
    pid_t job_ = -1;
};

bool inKeyMode(tcflag_t flags) {
    return (flags & KeyModeFlags) == 0;
}

TEST(KorvelconUnderJobControl, StoppedWithTheTerminalAsItWasAndKeyModeAgainOnResume) {
    ScratchFolder folder;
    folder.write("mbr.bin", validImage());
    ShellRun run(folder.path());
    ASSERT_TRUE(run.before().c_lflag & ECHO);
    // Twice in the first wait (the handling survives a stop), once in each
    // of the others.
    const int stopsAtWait[] = {2, 1, 1};
    for (int wait = 1; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        ASSERT_TRUE(run.waitForMode(inKeyMode));
        for (int stop = 0; stop < stopsAtWait[wait - 1]; ++stop) {
            run.type("\x1a");
            ASSERT_TRUE(run.waitForStop());
            // While the job is stopped its shell has the terminal as it was.
            EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
            run.resume();
            EXPECT_TRUE(run.waitForMode(inKeyMode));
        }
        run.type("q");
    }
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // No key was echoed, and the terminal is given back at the end.
    EXPECT_EQ(run.output().find('q'), std::string::npos);
    EXPECT_NE(run.output().find("System sign = AA55h O.k."), std::string::npos);
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

// Ctrl-S holds the output up and the key of the first wait lets the job go on
// to its next screen, whose write then waits. Ctrl-Z stops the job there;
// once resumed, the interrupted write (EINTR) is made again, and the run goes
// on to its end.
TEST(KorvelconUnderJobControl, CtrlZWhileAScreenIsHeldUpGoesOnAfterTheResume) {
    ScratchFolder folder;
    folder.write("mbr.bin", validImage());
    ShellRun run(folder.path());
    ASSERT_TRUE(run.waitForPrompts(1)) << run.output();
    ASSERT_GE(process_state::waitUntilWaiting(run.job(), run.terminal()), 0);
    run.type("\x13q");
    ASSERT_TRUE(run.waitUntil([&] { return process_state::sleepsInWrite(run.job(), 1); }));
    EXPECT_EQ(run.prompts(), 1);
    run.type("\x1a");
    ASSERT_TRUE(run.waitForStop());
    run.resume();
    for (int wait = 2; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        ASSERT_TRUE(run.waitForMode(inKeyMode));
        run.type("q");
    }
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << run.output();
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

#if defined(__x86_64__)
// Lets `pid` run, traced, until it enters ioctl(0, TCSETS, ...): a
// tcsetattr of standard input. False when it ends or the hang guard passes.
bool runUntilModeIsSet(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) != 0) {
            return false;
        }
        int status = 0;
        if (waitpid(pid, &status, __WALL) != pid || !WIFSTOPPED(status)) {
            return false;
        }
        user_regs_struct regs{};
        ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        // At a system call's entry its result is not there yet (-ENOSYS).
        const bool entering = static_cast<long>(regs.rax) == -ENOSYS;
        if (entering && regs.orig_rax == SYS_ioctl && regs.rdi == 0 && regs.rsi == TCSETS) {
            return true;
        }
    }
    return false;
}

// A terminal mode as tcsetattr hands it to the kernel (ioctl TCSETS).
struct KernelMode {
    tcflag_t iflag;
    tcflag_t oflag;
    tcflag_t cflag;
    tcflag_t lflag;
    cc_t line;
    cc_t cc[19];
};

// The same mode, apart from VMIN and VTIME (the read's count and time).
bool sameButForMinAndTime(const KernelMode& set, const termios& mode) {
    if (set.iflag != mode.c_iflag || set.oflag != mode.c_oflag || set.cflag != mode.c_cflag ||
        set.lflag != mode.c_lflag || set.line != mode.c_line) {
        return false;
    }
    for (std::size_t i = 0; i < sizeof set.cc; ++i) {
        if (i != VMIN && i != VTIME && set.cc[i] != mode.c_cc[i]) {
            return false;
        }
    }
    return true;
}

// Lets `pid` run, traced, until it enters write(1, ...), and gives each mode
// that it sets for standard input meanwhile; `reached` tells whether it came
// to that write.
std::vector<KernelMode> modesSetUntilTheNextScreen(pid_t pid, bool& reached) {
    std::vector<KernelMode> modes;
    reached = false;
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) != 0) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, __WALL) != pid || !WIFSTOPPED(status)) {
            break;
        }
        user_regs_struct regs{};
        ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        if (static_cast<long>(regs.rax) != -ENOSYS) {
            continue; // a call's exit
        }
        if (regs.orig_rax == SYS_write && regs.rdi == 1) {
            reached = true;
            break;
        }
        if (regs.orig_rax == SYS_ioctl && regs.rdi == 0 &&
            (regs.rsi == TCSETS || regs.rsi == TCSETSW || regs.rsi == TCSETSF)) {
            KernelMode mode{};
            iovec local{&mode, sizeof mode};
            iovec remote{reinterpret_cast<void*>(regs.rdx), sizeof mode};
            if (process_vm_readv(pid, &local, 1, &remote, 1, 0) ==
                static_cast<ssize_t>(sizeof mode)) {
                modes.push_back(mode);
            }
        }
    }
    return modes;
}

// Takes `job` under the tracer and stops it there; false when either fails.
bool SeizeStopped(pid_t job) {
    int status = 0;
    return ptrace(PTRACE_SEIZE, job, nullptr, nullptr) == 0 &&
           ptrace(PTRACE_INTERRUPT, job, nullptr, nullptr) == 0 &&
           waitpid(job, &status, __WALL) == job;
}
#endif

// An arrow sends several bytes; the wait drops those after the first in a
// mode of its own, which must be the key mode with only VMIN and VTIME
// changed: a mode made from nothing would, for a moment, set the line's
// speed to 0 (which hangs up a serial line) and drop every other setting.
// The test traces the mode changes from the arrow to the next screen.
TEST(KorvelconUnderJobControl, TheArrowsOtherBytesAreDroppedInTheKeyModeItself) {
#if !defined(__x86_64__)
    GTEST_SKIP() << "reads the system call's registers of x86-64";
#else
    ScratchFolder folder;
    folder.write("mbr.bin", validImage());
    ShellRun run(folder.path());
    ASSERT_TRUE(run.waitForPrompts(1)) << run.output();
    ASSERT_GE(process_state::waitUntilWaiting(run.job(), run.terminal()), 0);
    const termios keyMode = run.mode();
    ASSERT_TRUE(inKeyMode(keyMode.c_lflag));
    const pid_t job = run.job();
    ASSERT_TRUE(SeizeStopped(job)) << std::strerror(errno);
    int status = 0;
    run.type("\x1b[A");
    bool reached = false;
    const auto modes = modesSetUntilTheNextScreen(job, reached);
    ptrace(PTRACE_DETACH, job, nullptr, nullptr);
    ASSERT_TRUE(reached) << "the next screen did not come";
    bool dropped = false;
    for (const KernelMode& mode : modes) {
        const bool keyLike = sameButForMinAndTime(mode, keyMode);
        EXPECT_TRUE(keyLike || sameButForMinAndTime(mode, run.before()))
            << "a mode neither the key mode nor the one before: lflag " << std::hex << mode.lflag
            << ", cflag " << mode.cflag;
        dropped = dropped || (keyLike && mode.cc[VMIN] == 0);
    }
    EXPECT_TRUE(dropped) << "no mode of its own for the arrow's other bytes";
    for (int wait = 2; wait <= 3; ++wait) {
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        ASSERT_TRUE(run.waitForMode(inKeyMode));
        run.type("q");
    }
    status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
#endif
}

TEST(KorvelconUnderJobControl, AStopAsTheWaitGivesTheTerminalBackLeavesItWithEcho) {
    // Ctrl-Z that comes just as the wait ends, while it gives the terminal its
    // mode back: the stop must come after that, so that the program does
    // not take the key mode again on resume and keep it from then on. The
    // test traces the program to that moment, sends the stop there and lets
    // it go on.
#if !defined(__x86_64__)
    GTEST_SKIP() << "reads the system call's registers of x86-64";
#else
    ScratchFolder folder;
    folder.write("mbr.bin", validImage());
    ShellRun run(folder.path());
    ASSERT_TRUE(run.waitForPrompts(1)) << run.output();
    ASSERT_GE(process_state::waitUntilWaiting(run.job(), run.terminal()), 0);
    const pid_t job = run.job();
    ASSERT_TRUE(SeizeStopped(job)) << std::strerror(errno);
    int status = 0;
    run.type("q");
    const bool there = runUntilModeIsSet(job);
    if (there) {
        kill(job, SIGTSTP);
    }
    ptrace(PTRACE_DETACH, job, nullptr, nullptr);
    ASSERT_TRUE(there) << "the wait did not give the terminal back";
    ASSERT_TRUE(run.waitForStop());
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
    run.resume();
    for (int wait = 2; wait <= 3; ++wait) {
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        ASSERT_TRUE(run.waitForMode(inKeyMode));
        run.type("q");
    }
    status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Echo is back at the end, as it was before the run.
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
#endif
}

} // namespace
