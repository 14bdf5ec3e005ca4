// SPDX-License-Identifier: MIT
// Korvelcon as a real process whose report cannot be written: a full disk, a
// file that may grow no more, a closed output, a reader that is gone while
// SIGPIPE is ignored. The run ends at the first failed write with status 3,
// waits for no key after it, and says on standard error what the cause was.

#include "console/report.h"
#include "tests/console/expected_report.h"
#include "tests/console/korvelcon_process.h"
#include "tests/console/valid_image.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

namespace {

void outputTo(const char* path) {
    const int fd = open(path, O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    close(fd);
}

enum class Image { Sample, None, Short };

void layOut(const ScratchFolder& folder, Image image) {
    if (image == Image::Sample) {
        folder.write("mbr.bin", sampleImage());
    } else if (image == Image::Short) {
        folder.write("mbr.bin", std::vector<std::uint8_t>(511));
    }
}

const std::string noImageLine = "korvelcon: mbr.bin: No such file or directory\n";

TEST(KorvelconWriteFailure, EndsWithStatus3AndTheCause) {
    // A pipe whose reader is gone before the first write.
    int gone[2];
    ASSERT_EQ(pipe(gone), 0);
    close(gone[0]);
    const struct {
        const char* what;
        Image image;
        std::function<void()> output;
        std::string err;
    } cases[] = {
        {"full disk", Image::Sample, [] { outputTo("/dev/full"); },
         "korvelcon: write error: No space left on device\n"},
        {"full disk, no image", Image::None, [] { outputTo("/dev/full"); },
         "korvelcon: write error: No space left on device\n"},
        {"full disk, no signature", Image::Short, [] { outputTo("/dev/full"); },
         "korvelcon: write error: No space left on device\n"},
        {"closed output", Image::Sample, [] { close(STDOUT_FILENO); },
         "korvelcon: write error: Bad file descriptor\n"},
        {"reader gone, SIGPIPE ignored", Image::Sample,
         [&] {
             signal(SIGPIPE, SIG_IGN);
             dup2(gone[1], STDOUT_FILENO);
         },
         "korvelcon: write error: Broken pipe\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        layOut(folder, c.image);
        const Outcome o = runKorvelcon(folder.path(), c.output);
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.err, c.err);
    }
    close(gone[1]);
}

// Where each screen of the sample's report ends in the whole output.
std::size_t endOfScreen(int screen) {
    const std::string& all = expectedSampleReport();
    const std::string prompt = "Press any key to continue ...\n\n";
    std::size_t end = all.find("Sector hex dump");
    for (int i = 1; i <= screen; ++i) {
        end = all.find(prompt, end) + prompt.size();
    }
    return end;
}

TEST(KorvelconWriteFailure, AFileThatCanGrowNoMoreEndsTheRunAtThatScreen) {
    // Standard output is a file whose size is limited (SIGXFSZ ignored): the
    // write that reaches the limit is cut short and the next one fails. Only
    // the keys for the waits before the failing screen are given and the
    // input stays open, so a key wait after the failure would never end.
    const std::size_t banner = endOfScreen(0);
    const std::string tooLarge = "korvelcon: write error: File too large\n";
    const struct {
        const char* what;
        Image image;
        std::size_t limit;
        const char* keys;
        std::string err;
    } cases[] = {
        {"the banner", Image::Sample, 0, "", tooLarge},
        // A write that takes a single byte is progress, not a failure.
        {"the banner's first byte", Image::Sample, 1, "", tooLarge},
        {"the dump's first byte", Image::Sample, banner + 1, "", tooLarge},
        {"the dump up to the pause", Image::Sample, banner + 10, "", tooLarge},
        {"the rest of the dump", Image::Sample, endOfScreen(1) + 10, "k", tooLarge},
        {"the entry dump and the table", Image::Sample, endOfScreen(2) + 10, "kk", tooLarge},
        {"the disk read error", Image::None, banner + 3, "", noImageLine + tooLarge},
        {"the missing signature", Image::Short, banner + 3, "", tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        layOut(folder, c.image);
        const std::string file = (folder.path() / "report.txt").string();
        int keys[2];
        ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
        const std::string given = c.keys;
        ASSERT_EQ(write(keys[1], given.data(), given.size()), static_cast<ssize_t>(given.size()));
        const Outcome o = runKorvelcon(folder.path(), [&] {
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDOUT_FILENO);
            dup2(keys[0], STDIN_FILENO);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit size{c.limit, c.limit};
            setrlimit(RLIMIT_FSIZE, &size);
        });
        close(keys[0]);
        close(keys[1]);
        EXPECT_EQ(o.status, 3);
        EXPECT_EQ(o.err, c.err);
        if (c.image == Image::Sample) {
            EXPECT_EQ(fileText(file.c_str()), expectedSampleReport().substr(0, c.limit));
        }
    }
}

TEST(KorvelconWriteFailure, AReaderGoneAfterTheBannerEndsTheRunAtTheKeyWait) {
    // The image comes through a FIFO, so the program stops in the open after
    // the banner; the reader takes the banner and goes, and the first
    // screen is the write that fails.
    ScratchFolder folder;
    const std::string fifo = folder.pipe("mbr.bin");
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    const std::string banner = expectedSampleReport().substr(0, endOfScreen(0));
    KorvelconProcess run(folder.path(), [&] {
        signal(SIGPIPE, SIG_IGN);
        dup2(out[1], STDOUT_FILENO);
    });
    close(out[1]);
    std::string seen(banner.size(), '\0');
    std::size_t got = 0;
    while (got < seen.size()) {
        const ssize_t n = read(out[0], seen.data() + got, seen.size() - got);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    close(out[0]);
    const int fd = open(fifo.c_str(), O_WRONLY);
    const auto bytes = sampleImage();
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    const Outcome o = run.finish();
    EXPECT_EQ(seen, banner);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, "korvelcon: write error: Broken pipe\n");
}

TEST(KorvelconWriteFailure, AFileAndAPipeGetTheSameBytesAndNothingOnStandardError) {
    ScratchFolder folder;
    folder.write("mbr.bin", sampleImage());
    const std::string file = (folder.path() / "report.txt").string();
    const Outcome toFile = runKorvelcon(folder.path(), [&] {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    });
    const Outcome toPipe = runKorvelcon(folder.path());
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toPipe.status, 0);
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(toPipe.err, "");
    EXPECT_EQ(fileText(file.c_str()), toPipe.out);
    EXPECT_EQ(toPipe.out, expectedSampleReport());
}

} // namespace
