// Korvelcon on a real terminal (a pseudo-terminal): each key wait takes one
// key without Enter and without echo, and the terminal's mode is back as it
// was afterwards, also when the program is ended during a wait.

#include "tests/console/valid_image.h"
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

#include <chrono>
#include <string>

namespace {

constexpr tcflag_t KeyModeFlags = ECHO | ICANON;
const std::string Prompt = "Press any key to continue ...";

class TerminalRun {
  public:
    explicit TerminalRun(const std::filesystem::path& folder) {
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty");
        }
        tcgetattr(slave_, &before_);
        child_ = fork();
        if (child_ == 0) {
            close(master_);
            login_tty(slave_);
            if (chdir(folder.c_str()) != 0) {
                _exit(127);
            }
            execl(KORVELCON_PATH, KORVELCON_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~TerminalRun() {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(master_);
        close(slave_);
    }
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // Reads until the output holds `count` prompts; false when they do not
    // come within the bound or the program ends first.
    bool waitForPrompts(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (prompts() < count) {
            if (std::chrono::steady_clock::now() > deadline || !pump()) {
                return false;
            }
        }
        return true;
    }

    void type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads to the end of the program and gives its wait status, or -1 when
    // it does not end within the bound.
    int finish() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && pump()) {
        }
        return child_ < 0 ? status_ : -1;
    }

    termios mode() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }
    const termios& before() const { return before_; }
    const std::string& output() const { return output_; }
    pid_t pid() const { return child_; }

  private:
    int prompts() const {
        int n = 0;
        for (auto at = output_.find(Prompt); at != std::string::npos;
             at = output_.find(Prompt, at + 1)) {
            ++n;
        }
        return n;
    }

    // Takes what the program wrote within 100 ms and notes when it has
    // ended; false once it has ended and nothing more is to be read. The
    // test holds the terminal open, so the end is seen by waitpid, not EOF.
    bool pump() {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                output_.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
        }
        if (child_ > 0 && waitpid(child_, &status_, WNOHANG) == child_) {
            child_ = -1;
            return true; // one more look for output written just before the end
        }
        return child_ > 0;
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t child_ = -1;
    int status_ = -1;
    termios before_{};
    std::string output_;
};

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

TEST_F(KeyWaitOnTerminal, AnArrowKeyIsOnePress) {
    TerminalRun run(folder_.path());
    ASSERT_TRUE(run.waitForPrompts(1));
    run.type("\x1b[A");
    ASSERT_TRUE(run.waitForPrompts(2));
    // The rest of the arrow's bytes did not end the second wait.
    usleep(200'000);
    EXPECT_EQ(run.output().find("Korvel (hex dump)"), std::string::npos);
    run.type("q");
    ASSERT_TRUE(run.waitForPrompts(3));
    run.type("q");
    run.finish();
}

TEST_F(KeyWaitOnTerminal, ModeIsRestoredWhenEndedDuringAWait) {
    const struct {
        const char* what;
        int signal;
        bool byKey;
    } cases[] = {{"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}, {"hang-up", SIGHUP, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalRun run(folder_.path());
        ASSERT_TRUE(run.waitForPrompts(1));
        ASSERT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
        if (c.byKey) {
            run.type("\x03");
        } else {
            kill(run.pid(), c.signal);
        }
        const int status = run.finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
    }
}

TEST_F(KeyWaitOnTerminal, CtrlZDuringAWaitLeavesTheWaitUsable) {
    // Without a shell to stop it for, Ctrl-Z must neither end the program
    // nor leave it unable to take the key.
    TerminalRun run(folder_.path());
    ASSERT_TRUE(run.waitForPrompts(1));
    run.type("\x1a");
    usleep(200'000);
    EXPECT_EQ(run.mode().c_lflag & KeyModeFlags, 0u);
    for (int wait = 1; wait <= 3; ++wait) {
        ASSERT_TRUE(run.waitForPrompts(wait));
        run.type("q");
    }
    const int status = run.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(run.mode().c_lflag, run.before().c_lflag);
}

} // namespace
