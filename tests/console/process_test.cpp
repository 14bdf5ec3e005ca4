// SPDX-License-Identifier: MIT
// Korvelcon as a real process: the whole output for the sample image, its
// ends with their messages, statuses and lines on standard error, and the
// reading of the image: in pieces, from a terminal, with standard input
// closed. Standard input is not a terminal here.

#include "console/report.h"
#include "tests/console/expected_report.h"
#include "tests/console/korvelcon_process.h"
#include "tests/console/process_state.h"
#include "tests/console/valid_image.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

const std::string bannerLines = "\n\nKorvel - " + std::string(korvelcon::MakersNotice) + "\n";

TEST(KorvelconProcess, PrintsTheSampleReportExactly) {
    ScratchFolder folder;
    folder.write("mbr.bin", sampleImage());
    const Outcome o = runKorvelcon(folder.path());
    EXPECT_EQ(o.out, expectedSampleReport());
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
}

TEST(KorvelconProcess, EachEndPrintsItsMessageAndSaysOnStandardErrorWhatFailed) {
    auto swapped = validImage();
    std::swap(swapped[510], swapped[511]);
    auto cut = validImage();
    cut.resize(511);
    const std::string diskReadError = bannerLines + "\aKorvel - Disk read error\n";
    const std::string missingSignature = bannerLines + "\aKorvel - Missing system signature\n";
    const struct {
        const char* what;
        std::function<void(const ScratchFolder&)> layOut;
        std::string out;
        int status;
        std::string err;
    } cases[] = {
        {"no image", [](const ScratchFolder&) {}, diskReadError, 1,
         "korvelcon: mbr.bin: No such file or directory\n"},
        {"a link that loops",
         [](const ScratchFolder& f) {
             std::filesystem::create_symlink("mbr.bin", f.path() / "mbr.bin");
         },
         diskReadError, 1, "korvelcon: mbr.bin: Too many levels of symbolic links\n"},
        // A directory opens but cannot be read: nothing was read, so no signature.
        {"a directory",
         [](const ScratchFolder& f) { std::filesystem::create_directory(f.path() / "mbr.bin"); },
         missingSignature, 2, "korvelcon: mbr.bin: Is a directory\n"},
        // Short files are read to their end; nothing failed.
        {"empty", [](const ScratchFolder& f) { f.write("mbr.bin", {}); }, missingSignature, 2, ""},
        {"511 bytes", [&](const ScratchFolder& f) { f.write("mbr.bin", cut); }, missingSignature, 2,
         ""},
        {"AA 55", [&](const ScratchFolder& f) { f.write("mbr.bin", swapped); }, missingSignature, 2,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        c.layOut(folder);
        const Outcome o = runKorvelcon(folder.path());
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err, c.err);
    }
}

TEST(KorvelconProcess, LongerImageReportsAsItsFirst512Bytes) {
    ScratchFolder folder;
    auto longer = sampleImage();
    longer.resize(600, 0xEE);
    folder.write("mbr.bin", longer);
    const Outcome o = runKorvelcon(folder.path());
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, expectedSampleReport());
}

TEST(KorvelconProcess, ArgumentsAreIgnored) {
    ScratchFolder folder;
    folder.write("mbr.bin", sampleImage());
    const Outcome o = runKorvelcon(folder.path(), [] {
        execl(KORVELCON_PATH, KORVELCON_PATH, "other.bin", "--help", static_cast<char*>(nullptr));
    });
    EXPECT_EQ(o.out, expectedSampleReport());
    EXPECT_EQ(o.status, 0);
}

// Standard input on a pipe that the test holds: the key waits wait until it
// is closed.
class HeldKeys {
  public:
    HeldKeys() {
        if (pipe2(fds_, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe");
        }
    }
    ~HeldKeys() {
        release();
        close(fds_[0]);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // In the child: standard input from the pipe.
    void attach() const { dup2(fds_[0], STDIN_FILENO); }
    int writer() const { return fds_[1]; }
    void send(const std::string& keys) const {
        ASSERT_EQ(write(fds_[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Ends the input: every wait from now on returns at once.
    void release() {
        if (fds_[1] >= 0) {
            close(fds_[1]);
            fds_[1] = -1;
        }
    }

  private:
    int fds_[2] = {-1, -1};
};

// Ignores a signal in the test for a while.
class IgnoredSignal {
  public:
    explicit IgnoredSignal(int signo) : signo_(signo) { previous_ = signal(signo, SIG_IGN); }
    ~IgnoredSignal() { signal(signo_, previous_); }
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

  private:
    int signo_;
    sighandler_t previous_;
};

// Waits until `done`, within the hang guard.
bool within(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + HangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using process_state::ExpectNoSpin;
using process_state::unreadBytes;

TEST(KorvelconProcess, AnImageThatArrivesInPiecesIsReadWhole) {
    // Through a FIFO, each piece read before the next is written; the last
    // piece runs 88 bytes past the sector, which the program must leave.
    ScratchFolder folder;
    const std::string fifo = folder.pipe("mbr.bin");
    HeldKeys keys;
    KorvelconProcess run(folder.path(), [&] { keys.attach(); });
    // A program that stops reading early must fail the test, not end it.
    const IgnoredSignal noPipeSignal(SIGPIPE);
    int writer = -1;
    ASSERT_TRUE(within([&] {
        writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return writer >= 0;
    })) << "the program did not open the image";
    auto bytes = sampleImage();
    bytes.resize(600, 0xEE);
    std::size_t at = 0;
    for (const std::size_t piece : {1, 1, 100, 209, 289}) {
        ASSERT_EQ(write(writer, bytes.data() + at, piece), static_cast<ssize_t>(piece));
        at += piece;
        if (at < 512) {
            ASSERT_TRUE(within([&] { return unreadBytes(writer) == 0; })) << at;
        }
    }
    // The image is closed once read, while the program waits for a key:
    // its writer sees no reader any more.
    ASSERT_TRUE(within([&] {
        pollfd p{writer, 0, 0};
        return poll(&p, 1, 0) > 0 && (p.revents & POLLERR);
    })) << "the image is still open during the key wait";
    EXPECT_EQ(unreadBytes(writer), 88);
    close(writer);
    keys.release();
    const Outcome o = run.finish();
    EXPECT_EQ(o.out, expectedSampleReport());
    EXPECT_EQ(o.status, 0);
}

TEST(KorvelconProcess, ATerminalAsTheImageDoesNotBecomeTheControllingTerminal) {
    // A program in a session of its own, without a controlling terminal,
    // would take the first terminal that it opens as one, but for O_NOCTTY.
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios raw{};
    tcgetattr(slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    const auto bytes = sampleImage();
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ScratchFolder folder;
    std::filesystem::create_symlink(ttyname(slave), folder.path() / "mbr.bin");
    HeldKeys keys;
    KorvelconProcess run(folder.path(), [&] {
        setsid();
        keys.attach();
        close(master);
        close(slave);
    });
    ASSERT_TRUE(run.waitForOutput("Press any key")) << run.out();
    std::ifstream stat("/proc/" + std::to_string(run.pid()) + "/stat");
    std::string field;
    std::getline(stat, field, ')'); // the pid and the name
    int ttyNumber = -1;
    stat >> field >> field >> field >> field >> ttyNumber; // state, ppid, pgrp, session, tty
    EXPECT_EQ(ttyNumber, 0);
    keys.release();
    const Outcome o = run.finish();
    EXPECT_EQ(o.out, expectedSampleReport());
    EXPECT_EQ(o.status, 0);
    close(master);
    close(slave);
}

TEST(KorvelconProcess, EachKeyWaitTakesOneKeyFromAPipe) {
    // Keys sent one at a time: the program waits for each, so it has not
    // ended before the third is sent.
    ScratchFolder folder;
    folder.write("mbr.bin", sampleImage());
    HeldKeys keys;
    KorvelconProcess run(folder.path(), [&] { keys.attach(); });
    for (int key = 1; key <= 3; ++key) {
        ASSERT_GE(process_state::waitUntilWaiting(run.pid(), keys.writer()), 0)
            << "no key wait for key " << key;
        keys.send("k");
    }
    const Outcome o = run.finish();
    EXPECT_EQ(o.out, expectedSampleReport());
    EXPECT_EQ(o.status, 0);
}

TEST(KorvelconProcess, StandardInputThatFailsOrEndsEndsEachWaitAtOnce) {
    // Each wait ends at once, without spinning, and the report is whole.
    const struct {
        const char* what;
        bool nonBlockingPipe;
        std::function<void()> input;
    } cases[] = {
        {"a directory (< /)", false,
         [] {
             const int fd = open("/", O_RDONLY);
             dup2(fd, STDIN_FILENO);
             close(fd);
         }},
        // The image's descriptor is then 0, and is closed before the waits.
        {"closed (<&-)", false, [] { close(STDIN_FILENO); }},
        {"a non-blocking pipe that ends during the wait", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("mbr.bin", sampleImage());
        HeldKeys keys;
        KorvelconProcess run(folder.path(), [&] {
            if (c.nonBlockingPipe) {
                keys.attach();
                fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
            } else {
                c.input();
            }
        });
        if (c.nonBlockingPipe) {
            // The read found nothing (EAGAIN) and the wait sleeps in poll.
            ASSERT_GE(process_state::waitUntilWaiting(run.pid(), keys.writer()), 0);
        }
        keys.release();
        const Outcome o = run.finish();
        EXPECT_EQ(o.out, expectedSampleReport());
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.status, 0);
        ExpectNoSpin(o.calls);
    }
}

} // namespace
