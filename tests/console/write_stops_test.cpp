// SPDX-License-Identifier: MIT
// Korvelcon whose standard output is a file that stops taking bytes: its
// write then gives 0, neither a count of bytes taken nor a failure with a
// cause (a FUSE file of tests/support/slow_fs.py with --write-room). The run
// must end there with status 3 and "Input/output error", in a bounded count
// of calls (a write of 0 bytes taken for progress spins for ever), whatever an
// earlier call left in errno: an interrupted key wait (Ctrl-Z without a shell
// to stop for), or one on a terminal left non-blocking (EAGAIN).

#include "tests/console/expected_report.h"
#include "tests/console/terminal_run.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/slow_mount.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

const std::string ioError = "korvelcon: write error: Input/output error";

// Where the sample report's first screen (banner, dump to the pause) ends.
std::size_t endOfFirstScreen() {
    const std::string& all = expectedSampleReport();
    const std::string prompt = "Press any key to continue ...\n";
    return all.find(prompt) + prompt.size();
}

TEST(KorvelconOutputThatStopsTakingBytes, EndsWithStatus3AndAnInputOutputError) {
    const struct {
        const char* what;
        std::size_t room; // bytes the file takes
        bool nonBlocking; // the terminal, for the key wait
        const char* keys; // typed at the first wait
    } cases[] = {
        {"at once", 0, false, nullptr},
        {"after 10 bytes", 10, false, nullptr},
        {"after an earlier Ctrl-Z", endOfFirstScreen() + 10, false, "\x1a"},
        {"on a non-blocking terminal", endOfFirstScreen() + 10, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder source;
        source.write("out.txt", {});
        const SlowMount mount(source, {"--write-room", std::to_string(c.room)});
        if (!mount.mounted()) {
            GTEST_SKIP() << mount.why();
        }
        const std::string out = mount.path("out.txt");
        ScratchFolder folder;
        folder.write("mbr.bin", sampleImage());
        TerminalRun run(folder.path(), [&] {
            const int fd = open(out.c_str(), O_WRONLY);
            dup2(fd, STDOUT_FILENO);
            close(fd);
            if (c.nonBlocking) {
                fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
            }
        });
        if (c.keys != nullptr) {
            ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
            if (*c.keys != '\0') {
                run.type(c.keys);
                // Back in the wait after the interrupted read.
                ASSERT_GE(run.waitForKeyWait(), 0) << run.output();
            }
            run.type("q");
        }
        const int status = run.finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        EXPECT_NE(run.output().find(ioError), std::string::npos) << run.output();
        process_state::ExpectNoSpin(run.calls());
    }
}

} // namespace
