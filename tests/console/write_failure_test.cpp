// SPDX-License-Identifier: MIT
// Korvelcon as a real process whose report cannot be written: a full disk, a
// closed output, a reader that is gone while SIGPIPE is ignored. The run ends
// with status 3 and one line on standard error that names the cause.

#include "console/report.h"
#include "tests/console/valid_image.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

struct Outcome {
    std::string err;
    int status = -1; // the exit status, -1 when ended by a signal or killed
};

// Reads `fd` to its end, or until `enough` says so, within a bound.
std::string readFrom(int fd, const std::function<bool(const std::string&)>& enough = {}) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && !(enough && enough(text))) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Runs Korvelcon in `folder` with standard input from /dev/null; `output`
// sets up its standard output in the child. `meanwhile` runs in the test
// while the program runs.
Outcome runWith(const std::filesystem::path& folder, const std::function<void()>& output,
                const std::function<void()>& meanwhile = {}) {
    int errPipe[2];
    if (pipe(errPipe) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(errPipe[1], STDERR_FILENO);
        close(errPipe[0]);
        close(errPipe[1]);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        close(in);
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        output();
        execl(KORVELCON_PATH, KORVELCON_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errPipe[1]);
    if (meanwhile) {
        meanwhile();
    }
    Outcome outcome;
    outcome.err = readFrom(errPipe[0]);
    close(errPipe[0]);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            ADD_FAILURE() << "korvelcon did not end";
        }
        usleep(10'000);
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

void outputTo(const char* path) {
    const int fd = open(path, O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

TEST(KorvelconWriteFailure, EndsWithStatus3AndTheCause) {
    // A pipe whose reader is gone before the first write.
    int gone[2];
    ASSERT_EQ(pipe(gone), 0);
    close(gone[0]);
    const struct {
        const char* what;
        const char* image; // "valid", "none" or "short"
        std::function<void()> output;
        const char* cause;
    } cases[] = {
        {"full disk", "valid", [] { outputTo("/dev/full"); }, "No space left on device"},
        {"full disk, no image", "none", [] { outputTo("/dev/full"); }, "No space left on device"},
        {"full disk, no signature", "short", [] { outputTo("/dev/full"); },
         "No space left on device"},
        {"closed output", "valid", [] { close(STDOUT_FILENO); }, "Bad file descriptor"},
        {"reader gone, SIGPIPE ignored", "valid",
         [&] {
             signal(SIGPIPE, SIG_IGN);
             dup2(gone[1], STDOUT_FILENO);
         },
         "Broken pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        if (std::string(c.image) == "valid") {
            folder.write("mbr.bin", validImage());
        } else if (std::string(c.image) == "short") {
            auto cut = validImage();
            cut.resize(511);
            folder.write("mbr.bin", cut);
        }
        const Outcome o = runWith(folder.path(), c.output);
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.err, std::string("korvelcon: write error: ") + c.cause + "\n");
    }
    close(gone[1]);
}

TEST(KorvelconWriteFailure, AReaderGoneAfterTheBannerEndsTheRunAtTheKeyWait) {
    // The image comes through a FIFO, so the program stops in the open after
    // the banner; the reader takes the banner and goes, and the first key
    // wait's flush is the write that fails.
    ScratchFolder folder;
    const std::string fifo = (folder.path() / "mbr.bin").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const std::string banner = "\n\nKorvel - " + std::string(korvelcon::MakersNotice) + "\n";
    std::string seen;
    const Outcome o = runWith(
        folder.path(),
        [&] {
            signal(SIGPIPE, SIG_IGN);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        },
        [&] {
            close(out[1]);
            seen =
                readFrom(out[0], [&](const std::string& s) { return s.size() >= banner.size(); });
            close(out[0]);
            const int fd = open(fifo.c_str(), O_WRONLY);
            const auto bytes = validImage();
            EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            close(fd);
        });
    EXPECT_EQ(seen, banner);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "korvelcon: write error: Broken pipe\n");
}

TEST(KorvelconWriteFailure, AFileAndAPipeGetTheSameBytesAndNothingOnStandardError) {
    ScratchFolder folder;
    folder.write("mbr.bin", validImage());
    const std::string file = (folder.path() / "report.txt").string();
    const Outcome toFile = runWith(folder.path(), [&] {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    });
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    std::string piped;
    const Outcome toPipe = runWith(
        folder.path(),
        [&] {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        },
        [&] {
            close(out[1]);
            piped = readFrom(out[0]);
            close(out[0]);
        });
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toPipe.status, 0);
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(toPipe.err, "");
    std::ifstream written(file, std::ios::binary);
    const std::string inFile{std::istreambuf_iterator<char>(written), {}};
    EXPECT_EQ(inFile, piped);
    EXPECT_TRUE(piped.starts_with("\n\nKorvel - "));
    EXPECT_TRUE(piped.ends_with("\nSystem sign = AA55h O.k.\n\nPress any key to continue ..."));
}

} // namespace
