// SPDX-License-Identifier: MIT
// Korvelcon as a real process: its ends, their messages and exit statuses,
// with standard input that is not a terminal.

#include "console/report.h"
#include "tests/console/valid_image.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

struct Outcome {
    std::string out;
    int status = -1;
};

// Runs Korvelcon in `folder` with standard input from `input` and gives what
// it wrote and its exit status; a run that hangs is killed and fails.
Outcome runIn(const std::filesystem::path& folder, const char* input = "/dev/null",
              std::initializer_list<const char*> args = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int in = open(input, O_RDONLY);
        dup2(in, STDIN_FILENO);
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        std::vector<const char*> argv{KORVELCON_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(nullptr);
        execv(KORVELCON_PATH, const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(pipeFds[1]);
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    char buffer[4096];
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            ADD_FAILURE() << "korvelcon did not end";
            break;
        }
        if (poll(&p, 1, 200) <= 0) {
            continue;
        }
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        outcome.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

const std::string bannerLines = "\n\nKorvel - " + std::string(korvelcon::MakersNotice) + "\n";

TEST(KorvelconProcess, NoImageIsADiskReadErrorWithStatus1) {
    ScratchFolder folder;
    const Outcome o = runIn(folder.path());
    EXPECT_EQ(o.out, bannerLines + "\aKorvel - Disk read error\n");
    EXPECT_EQ(o.status, 1);
}

TEST(KorvelconProcess, ImagesWithoutSignatureEndWithStatus2) {
    auto swapped = validImage();
    std::swap(swapped[510], swapped[511]);
    auto cut = validImage();
    cut.resize(511);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"511 bytes", cut}, {"AA 55", swapped}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        folder.write("mbr.bin", c.bytes);
        const Outcome o = runIn(folder.path());
        EXPECT_EQ(o.out, bannerLines + "\aKorvel - Missing system signature\n");
        EXPECT_EQ(o.status, 2);
    }
}

TEST(KorvelconProcess, ADirectoryNamedLikeTheImageCannotBeRead) {
    // A directory opens but cannot be read: nothing was read, so no signature.
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "mbr.bin");
    const Outcome o = runIn(folder.path());
    EXPECT_EQ(o.out, bannerLines + "\aKorvel - Missing system signature\n");
    EXPECT_EQ(o.status, 2);
}

TEST(KorvelconProcess, LongerImageReportsAsItsFirst512Bytes) {
    ScratchFolder exact;
    exact.write("mbr.bin", validImage(512));
    ScratchFolder longer;
    longer.write("mbr.bin", validImage(600));
    const Outcome a = runIn(exact.path());
    const Outcome b = runIn(longer.path());
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(
        a.out.find("01F0  00 00 00 00 00 00 00 00  00 00 00 00 00 00 55 AA ..............U.\n"),
        std::string::npos);
    EXPECT_EQ(b.out.find(" EE"), std::string::npos);
    EXPECT_TRUE(a.out.ends_with("\nSystem sign = AA55h O.k.\n\nPress any key to continue ..."));
}

TEST(KorvelconProcess, ArgumentsAreIgnored) {
    ScratchFolder folder;
    folder.write("mbr.bin", validImage());
    EXPECT_EQ(runIn(folder.path(), "/dev/null", {"other.bin", "--help"}).out,
              runIn(folder.path()).out);
}

} // namespace
