// SPDX-License-Identifier: MIT
// Korvel's window is never held by a file that does not deliver: a read of a
// pipe or a terminal that has sent no image within the time limit ends as a
// failed read does, soon after the limit, the window unchanged, and the next
// read works at once.
//
// The streams are those of the read's own tests (tests/support/stream_files.h);
// here they are read through the window. Should a read wait for ever, a
// rescuer sends a decoy image after ten times the limit; the read then shows
// it and the test sees that.

#include "tests/support/rescuer.h"
#include "tests/support/stream_files.h"
#include "tests/viewer/read_window.h"

#include <chrono>
#include <csignal>
#include <string>

namespace {

using namespace read_window;
using namespace std::chrono_literals;

// The read command's time limit, a bound well past it that a read in time
// keeps even on a loaded machine, and the time of the rescue, later still.
constexpr std::chrono::milliseconds Limit = 1s;
constexpr std::chrono::milliseconds WellPastTheLimit = 5 * Limit;
constexpr std::chrono::milliseconds RescueAfter = 10 * Limit;

class ReadStream : public ReadWindow {
  protected:
    void SetUp() override {
        ReadWindow::SetUp();
        // A writer may still send once the read has given its pipe up.
        std::signal(SIGPIPE, SIG_IGN);
    }
};

TEST_F(ReadStream, AFileThatSendsNoImageInTimeLeavesTheWindowAsItWas) {
    const Terminal terminal;
    const std::string chosen = folder.write("mbr.bin", Chosen.bytes);
    const std::string other = folder.write("other.bin", Other.bytes);
    for (const auto& c : silentStreams(folder, terminal, Decoy.bytes)) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        Read(chosen);
        ExpectShown(Chosen, 1);
        const auto grid = Entries();
        const auto lines = MemoLines();

        const auto writer = c.start();
        std::chrono::steady_clock::duration took{};
        {
            const Rescuer rescuer(c.rescue, RescueAfter);
            vcl_testing::ModalDriver driver;
            driver.ChooseFile(c.path);
            Click(driver);
            took = driver.seen().empty()
                       ? took.max()
                       : std::chrono::steady_clock::now() - driver.seen().back().answered;
        }
        EXPECT_LT(took, WellPastTheLimit) << "the window waited for the file";
        EXPECT_EQ(Entries(), grid);
        EXPECT_EQ(MemoLines(), lines);

        // The window reads again at once.
        Read(other);
        ExpectShown(Other, 2);
    }
}

TEST_F(ReadStream, APipeThatSendsTheImageInTimeIsRead) {
    const std::string pipe = folder.pipe("pipe.bin");
    Read(folder.write("mbr.bin", Other.bytes));
    // The image in four parts, each once the one before is taken, from a
    // writer that opens the pipe when the read command does.
    PipeWriter writer(pipe, Chosen.bytes, {128, 128, 128, 128}, false);
    Read(pipe);
    writer.stop();
    ExpectShown(Chosen, 2);
}

} // namespace
