// SPDX-License-Identifier: MIT
// Korvel's window is never held by a file that does not deliver: a read of a
// pipe or a terminal that has sent no image within the time limit ends as a
// failed read does, soon after the limit, the window unchanged, and the next
// read works at once.
//
// Should a read wait for ever, a rescuer sends a decoy image after several
// times the limit; the read then shows it and the test sees that.

#include "tests/support/rescuer.h"
#include "tests/viewer/read_window.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace read_window;
using namespace std::chrono_literals;

class ReadStream : public ReadWindow {
  protected:
    std::string makePipe(const std::string& name) const { return folder.pipe(name); }
};

TEST_F(ReadStream, AFileThatSendsNoImageInTimeLeavesTheWindowAsItWas) {
    const std::string pipe = makePipe("pipe.bin");
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    const std::string chosen = folder.write("mbr.bin", Chosen.bytes);
    const std::string other = folder.write("other.bin", Other.bytes);

    const struct {
        const char* name;
        std::string path;
        bool writer; // one that opens the pipe and sends nothing
        std::function<void()> rescue;
    } cases[] = {
        {"a pipe without a writer", pipe, false, [&] { feedPipe(pipe, Decoy.bytes); }},
        {"a pipe whose writer sends nothing", pipe, true, [&] { feedPipe(pipe, Decoy.bytes); }},
        {"a terminal", terminal, false,
         [&] {
             // A line of the decoy's loader bytes, which a waiting read takes.
             const std::string line = std::string(100, Decoy.fill) + "\n";
             (void)!::write(master, line.data(), line.size());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWindow();
        Read(chosen);
        ExpectShown(Chosen, 1);
        const auto grid = Entries();
        const auto lines = MemoLines();

        std::atomic<bool> readDone{false};
        std::thread writer;
        if (c.writer) {
            // Waits in its open until the read command opens the pipe.
            writer = std::thread([&] {
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
                while (!readDone) {
                    std::this_thread::sleep_for(10ms);
                }
                ::close(fd);
            });
        }
        std::chrono::steady_clock::duration took{};
        {
            const Rescuer rescuer(c.rescue);
            vcl_testing::ModalDriver driver;
            driver.ChooseFile(c.path);
            Click(driver);
            took = driver.seen().empty()
                       ? took.max()
                       : std::chrono::steady_clock::now() - driver.seen().back().answered;
        }
        // Well under the rescuer's 5 s.
        EXPECT_LT(took, 3s) << "the window waited for the file";
        readDone = true;
        if (writer.joinable()) {
            writer.join();
        }
        EXPECT_EQ(Entries(), grid);
        EXPECT_EQ(MemoLines(), lines);

        // The window reads again at once.
        Read(other);
        ExpectShown(Other, 2);
    }
    ::close(master);
}

TEST_F(ReadStream, APipeThatSendsTheImageInTimeIsRead) {
    const std::string pipe = makePipe("pipe.bin");
    Read(folder.write("mbr.bin", Other.bytes));
    // The image in four parts, 100 ms apart, from a writer that opens the
    // pipe when the read command does.
    std::thread writer([&] {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        for (std::size_t part = 0; part < 4; ++part) {
            std::this_thread::sleep_for(100ms);
            (void)!::write(fd, Chosen.bytes.data() + 128 * part, 128);
        }
        ::close(fd);
    });
    Read(pipe);
    writer.join();
    ExpectShown(Chosen, 2);
}

} // namespace
