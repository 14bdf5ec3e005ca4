// SPDX-License-Identifier: MIT
// Korvelcon on a real terminal (a pseudo-terminal): each key wait takes one
// key without Enter and without echo, and the terminal's mode is back as it
// was afterwards, also when the program is ended during a wait.

#include "console/report.h"
#include "tests/console/become_korvelcon.h"
#include "tests/console/process_state.h"
#include "tests/console/pseudo_terminal.h"
#include "tests/console/terminal_run.h"
#include "tests/console/valid_image.h"
#include "tests/support/hang_guard.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// The run ends as after its last key: status 0, no key echoed (no Enter was
// needed either), the terminal's mode as it was before.
template <typename Run>
void ExpectAQuietEnd(Run& run) {
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(run.output().find('q'), std::string::npos);
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

// Answers each of the three key waits with a key, then expects the
// normal end (status 0) with the terminal's mode as it was before the run.
void expectAnsweredToTheEnd(TerminalRun& run) {
    for (int wait = 1; wait <= 3; ++wait) {
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        run.type("q");
    }
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

class KeyWaitOnTerminal : public testing::Test {
  protected:
    void SetUp() override { folder_.write("mbr.bin", validImage()); }
    ScratchFolder folder_;
};

TEST_F(KeyWaitOnTerminal, OneKeyWithoutEnterOrEchoAtEachWait) {
    TerminalRun run(folder_.path());
    ASSERT_TRUE(run.before().c_lflag & ECHO);
    for (int wait = 1; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        EXPECT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
        run.type("q");
    }
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // No key was echoed, and no Enter was needed to go on.
    EXPECT_EQ(run.output().find('q'), std::string::npos);
    EXPECT_NE(run.output().find("0150  00"), std::string::npos);
    EXPECT_NE(run.output().find("System sign = AA55h O.k."), std::string::npos);
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

TEST_F(KeyWaitOnTerminal, WhatIsTypedAtTheFirstWaitEndsAsManyWaitsAsItHasKeys) {
    // Typed in one piece once the program waits, then one key at each wait
    // that is left. The program shows the next screen before it waits again.
    const struct {
        const char* what;
        const char* typed;
        int waitsEnded;
    } cases[] = {
        // The arrow's other bytes belong to the same press.
        {"an arrow", "\x1b[A", 1},
        // Esc alone: no more bytes to wait for, and the next key is a press.
        {"a lone Esc", "\x1b", 1},
        // Type-ahead is kept for the waits that follow.
        {"two keys typed ahead", "qq", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun run(folder_.path());
        const long writesAtFirstWait = run.waitForKeyWait();
        ASSERT_GE(writesAtFirstWait, 0) << run.output();
        ASSERT_EQ(run.prompts(), 1);
        run.type(c.typed);
        for (int wait = 1 + c.waitsEnded; wait <= 3; ++wait) {
            SCOPED_TRACE(wait);
            const long writes = run.waitForKeyWait();
            ASSERT_GE(writes, 0) << "no wait " << wait << ": " << run.output();
            if (wait == 1 + c.waitsEnded) {
                // Nothing else was waited for before the next screen.
                EXPECT_EQ(writes, writesAtFirstWait + c.waitsEnded);
            }
            EXPECT_EQ(run.prompts(), wait);
            run.type("q");
        }
        ExpectAQuietEnd(run);
    }
}

TEST_F(KeyWaitOnTerminal, AHungUpTerminalEndsTheWaitAtOnce) {
    // With SIGHUP ignored (nohup), the wait finds the end of the terminal's
    // input; the next screen then cannot be written.
    const struct {
        const char* what;
        bool nonBlocking;
        bool stoppedFirst;
        bool hungUp; // else the window is closed
    } cases[] = {
        {"window closed", false, false, false},
        {"hung up", false, false, true},
        // The read first ends in EAGAIN and the wait sleeps in poll.
        {"window closed while non-blocking", true, false, false},
        {"hung up while non-blocking", true, false, true},
        // Ctrl-Z without a shell to stop it for interrupts the read
        // (EINTR), which then finds the end with errno left as it was.
        {"hung up after a Ctrl-Z", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun run(folder_.path(), [&] {
            signal(SIGHUP, SIG_IGN);
            if (c.nonBlocking) {
                fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
            }
        });
        ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
        if (c.stoppedFirst) {
            run.type("\x1a");
            // Back in the wait after the interrupted read.
            ASSERT_GE(run.waitForKeyWait(), 0);
        }
        if (c.hungUp) {
            run.hangUp();
        } else {
            run.closeTheTerminal();
        }
        const int status = run.finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        process_state::ExpectNoSpin(run.calls());
    }
}

TEST_F(KeyWaitOnTerminal, ModeIsRestoredWhenEndedDuringAWait) {
    // Every signal whose default action ends the program.
    const struct {
        const char* what;
        int signal;
        bool byKey;
    } cases[] = {
        {"Ctrl-C", SIGINT, true},    {"SIGTERM", SIGTERM, false},     {"hang-up", SIGHUP, false},
        {"Ctrl-\\", SIGQUIT, true},  {"SIGPIPE", SIGPIPE, false},     {"SIGXFSZ", SIGXFSZ, false},
        {"SIGXCPU", SIGXCPU, false}, {"SIGUSR1", SIGUSR1, false},     {"SIGUSR2", SIGUSR2, false},
        {"SIGALRM", SIGALRM, false}, {"SIGVTALRM", SIGVTALRM, false}, {"SIGPROF", SIGPROF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun run(folder_.path());
        ASSERT_TRUE(run.waitForPrompts(1));
        ASSERT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
        if (c.byKey) {
            run.type(c.signal == SIGINT ? "\x03" : "\x1c");
        } else {
            kill(run.pid(), c.signal);
        }
        const int status = run.finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
    }
}

// Signals whose default action ends nothing, such as the one a resized
// window sends, come during each wait: the wait goes on in key mode, and one
// key, not echoed, ends it. A handler on them would give the terminal its
// echo and line mode back in the middle of the wait.
TEST_F(KeyWaitOnTerminal, HarmlessSignalsDuringAWaitLeaveItInKeyMode) {
    const struct {
        const char* what;
        int signal;
    } cases[] = {{"the window resized", SIGWINCH}, {"SIGCHLD", SIGCHLD}, {"SIGURG", SIGURG}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun run(folder_.path());
        for (int wait = 1; wait <= 3; ++wait) {
            SCOPED_TRACE(wait);
            ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
            if (c.signal == SIGWINCH) {
                run.resize(static_cast<unsigned short>(24 + wait), 80);
            } else {
                kill(run.pid(), c.signal);
            }
            // Taken (or dropped as ignored), and back in the wait.
            ASSERT_TRUE(run.waitUntil([&] { return !process_state::signalsPending(run.pid()); }));
            ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
            EXPECT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
            EXPECT_EQ(run.prompts(), wait);
            run.type("q");
        }
        ExpectAQuietEnd(run);
    }
}

// Ctrl-S holds the output up; the key of the first wait lets the program go
// on to its next screen, whose write then waits. A Ctrl-Z there, without a
// shell to stop the program for, interrupts the write (EINTR), which is no
// failure: the write is made again and the run goes on to its end. (The
// terminal lets its output flow again at a signal's key, as at Ctrl-Q.)
TEST_F(KeyWaitOnTerminal, CtrlZWhileAScreenIsHeldUpGoesOn) {
    TerminalRun run(folder_.path());
    ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
    run.type("\x13q");
    ASSERT_TRUE(run.waitUntil([&] { return process_state::sleepsInWrite(run.pid(), 1); }));
    EXPECT_EQ(run.prompts(), 1);
    // Not a key the next wait reads: that wait comes after the read of "q".
    run.PseudoTerminal::type("\x1a");
    for (int wait = 2; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
        EXPECT_EQ(run.prompts(), wait);
        run.type("q");
    }
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << run.output();
    EXPECT_NE(run.output().find("System sign = AA55h O.k."), std::string::npos);
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

TEST_F(KeyWaitOnTerminal, CtrlZDuringAWaitLeavesTheWaitUsable) {
    // Without a shell to stop it for, Ctrl-Z must neither end the program
    // nor leave it unable to take the key.
    TerminalRun run(folder_.path());
    ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
    run.type("\x1a");
    // The stop interrupted the read, and the wait is back in it.
    ASSERT_GE(run.waitForKeyWait(), 0);
    EXPECT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
    expectAnsweredToTheEnd(run);
}

} // namespace

namespace {

const std::string Banner = "Korvel - " + std::string(korvelcon::MakersNotice);

TEST_F(KeyWaitOnTerminal, ASignalSetToBeIgnoredStaysIgnored) {
    const struct {
        const char* what;
        int signal;
        const char* key; // typed instead of sending the signal
    } cases[] = {{"nohup", SIGHUP, nullptr},
                 {"trap '' INT, then Ctrl-C", SIGINT, "\x03"},
                 {"trap '' TERM", SIGTERM, nullptr},
                 {"trap '' PIPE", SIGPIPE, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun run(folder_.path(), [&] { signal(c.signal, SIG_IGN); });
        ASSERT_TRUE(run.waitForPrompts(1));
        if (c.key != nullptr) {
            // Not a key that the wait reads: the terminal makes it the signal.
            run.PseudoTerminal::type(c.key);
        } else {
            kill(run.pid(), c.signal);
        }
        // Dealt with (an ignored signal is dropped as it is sent), and the
        // program still in its wait.
        ASSERT_TRUE(run.waitUntil([&] { return !process_state::signalsPending(run.pid()); }));
        ASSERT_GE(run.waitForKeyWait(), 0) << "ended by an ignored signal";
        EXPECT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
        EXPECT_EQ(run.prompts(), 1);
        expectAnsweredToTheEnd(run);
    }
}

TEST_F(KeyWaitOnTerminal, AWaitWaitsOnANonBlockingTerminal) {
    // Another program on the same terminal may leave it non-blocking.
    TerminalRun run(folder_.path(), [] {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    });
    for (int wait = 1; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(run.waitForPrompts(wait)) << run.output();
        // Asleep in the wait: a loop of reads that fail would never be.
        ASSERT_GE(run.waitForKeyWait(), 0) << "did not wait for the key";
        EXPECT_EQ(run.prompts(), wait);
        EXPECT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
        run.type("q");
    }
    ExpectAQuietEnd(run);
    // The waits were made in poll rather than in a loop of reads.
    process_state::ExpectNoSpin(run.calls());
}

// "mbr.bin" as a FIFO: the program waits in the open until a writer comes.
class ImageFromAFifo : public testing::Test {
  protected:
    void SetUp() override {
        fifo_ = (folder_.path() / "mbr.bin").string();
        ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    }
    void sendImage() const {
        const int fd = open(fifo_.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const auto bytes = validImage();
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }
    ScratchFolder folder_;
    std::string fifo_;
};

TEST_F(ImageFromAFifo, TheBannerIsSeenWhileTheOpenWaits) {
    TerminalRun run(folder_.path());
    ASSERT_TRUE(run.waitForText(Banner)) << run.output();
    EXPECT_EQ(run.prompts(), 0);
    sendImage();
    expectAnsweredToTheEnd(run);
    EXPECT_EQ(run.output().find('q'), std::string::npos);
}

TEST_F(ImageFromAFifo, OutputStoppedOnANonBlockingTerminalIsWaitedFor) {
    // Ctrl-S stops a terminal's output; a write to it that may not block
    // then finds no room (EAGAIN), and the program must wait, not spin,
    // until Ctrl-Q starts the output again.
    TerminalRun run(folder_.path(), [] {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    });
    ASSERT_TRUE(run.waitForText(Banner)) << run.output();
    // The Enter after Ctrl-S shows, once it can be read, that the terminal
    // has taken the stop; it is also the first wait's key.
    run.type("\x13\n");
    ASSERT_TRUE(run.waitUntil([&] { return process_state::unreadBytes(run.terminal()) == 1; }));
    sendImage();
    ASSERT_TRUE(run.waitUntil([&] { return process_state::sleepsInPoll(run.pid()); }));
    EXPECT_EQ(run.prompts(), 0);
    run.type("\x11");
    ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
    EXPECT_EQ(run.prompts(), 2);
    run.type("q");
    ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
    run.type("q");
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(run.output().find("System sign = AA55h O.k."), std::string::npos);
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

// A short image, on a terminal left non-blocking whose output is stopped when
// the program starts: the banner's write first finds no room (EAGAIN) and
// waits for it; the end of the short file that follows is no failure, so
// nothing is said on standard error (no cause left over from that write).
TEST(KorvelconShortImage, OnAStoppedNonBlockingTerminalSaysNothingOnStandardError) {
    ScratchFolder folder;
    folder.write("mbr.bin", std::vector<std::uint8_t>(100, 0x41));
    int err[2];
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    TerminalRun run(folder.path(), [&] {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        dup2(err[1], STDERR_FILENO);
        tcflow(STDOUT_FILENO, TCOOFF);
    });
    close(err[1]);
    ASSERT_TRUE(run.waitUntil([&] { return process_state::sleepsInPoll(run.pid()); }));
    // Restarted as it was stopped (Ctrl-Q restarts only what Ctrl-S stopped).
    ASSERT_EQ(tcflow(run.terminal(), TCOON), 0);
    const int status = run.finish();
    ASSERT_GE(status, 0) << "did not end";
    std::string said;
    char buffer[256];
    for (ssize_t n = 0; (n = read(err[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(err[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(said, "");
    EXPECT_NE(run.output().find("Missing system signature"), std::string::npos) << run.output();
}

// `korvelcon | head -3`: the reader is gone when the first key wait flushes
// the report, with echo already off.
TEST_F(ImageFromAFifo, ABrokenPipeInAKeyWaitGivesTheTerminalBack) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE as it comes");
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        TerminalRun run(folder_.path(), [&] {
            if (ignored) {
                signal(SIGPIPE, SIG_IGN);
            }
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        });
        close(out[1]);
        // The banner is read, then the reader goes away.
        std::string seen;
        const auto deadline = std::chrono::steady_clock::now() + HangGuard;
        while (seen.find(Banner) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            char buffer[256];
            if (poll(&p, 1, 100) > 0) {
                const ssize_t n = read(out[0], buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                seen.append(buffer, static_cast<std::size_t>(n));
            }
        }
        close(out[0]);
        ASSERT_NE(seen.find(Banner), std::string::npos) << seen;
        sendImage();
        // No key is typed: the run ends at the failed flush.
        const int status = run.finish();
        if (ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
            EXPECT_NE(run.output().find("korvelcon: write error: Broken pipe"), std::string::npos)
                << run.output();
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
        }
        EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
    }
}

} // namespace
