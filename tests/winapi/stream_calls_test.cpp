// SPDX-License-Identifier: MIT
// The file calls on files that another party feeds (pipes, terminals), and
// the wait for their bytes: the open never waits for the other party, a read
// waits for bytes as a plain read does, and the wait ends at its time.
//
// A call that did wait for ever would hang the test, so each such case has a
// rescuer: if the call has not returned after 5 s, it sends decoy bytes,
// which end the call, and the test sees that the rescue was needed.

#include "platform/winapi/file_calls.h"
#include "platform/winapi/wait_for_bytes.h"
#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thread_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::uint8_t Untouched = 0x5A;

class StreamCalls : public testing::Test {
  protected:
    // A rescue that feeds the pipe and says so.
    Rescuer rescue(const std::string& pipe) {
        return Rescuer([this, pipe] {
            rescued = true;
            feedPipe(pipe, patternBytes(16, 77));
        });
    }

    ScratchFolder folder;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(600, Untouched);
    std::atomic<bool> rescued{false};
};

TEST_F(StreamCalls, APipeWithoutAWriterOpensAtOnce) {
    const std::string pipe = folder.pipe("pipe.bin");
    HFILE file = HFILE_ERROR;
    {
        const Rescuer rescuer([&] {
            rescued = true;
            // A writer that comes and goes lets a waiting open return.
            ::close(::open(pipe.c_str(), O_WRONLY | O_CLOEXEC));
        });
        OFSTRUCT of;
        file = OpenFile(pipe.c_str(), &of, OF_READ);
    }
    EXPECT_NE(file, HFILE_ERROR);
    EXPECT_FALSE(rescued) << "the open waited for a writer";
    CloseHandle(file);
}

// A read waits for the bytes that come, and takes those of one delivery;
// once the writer has gone, a read gives the end of the file.
TEST_F(StreamCalls, AReadOfAPipeWaitsForItsBytes) {
    const std::string pipe = folder.pipe("pipe.bin");
    OFSTRUCT of;
    const HFILE file = OpenFile(pipe.c_str(), &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    const auto bytes = patternBytes(100, 9);
    // A pipe that no writer has opened yet reads as ended.
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
    const pid_t reader = thread_state::currentThread();
    const auto readerWaits = [reader] {
        return thread_state::waitUntil(
            [reader] { return thread_state::sleepsIn(reader, thread_state::Read); });
    };
    std::thread writer([&] {
        // Each once the read waits: the bytes, then the end.
        readerWaits();
        (void)!::write(fd, bytes.data(), bytes.size());
        readerWaits();
        ::close(fd);
    });
    DWORD first = 9999;
    DWORD last = 9999;
    BOOL firstRead = 0;
    BOOL lastRead = 0;
    {
        const auto rescuer = rescue(pipe);
        firstRead = ReadFile(file, buffer.data(), 512, &first, nullptr);
        lastRead = ReadFile(file, buffer.data() + first, 512 - first, &last, nullptr);
    }
    writer.join();
    CloseHandle(file);
    EXPECT_NE(firstRead, 0);
    EXPECT_EQ(first, 100u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));
    EXPECT_NE(lastRead, 0);
    EXPECT_EQ(last, 0u);
    EXPECT_EQ(buffer[100], Untouched);
}

TEST_F(StreamCalls, TheWaitForBytesEndsWhenTheyComeOrAtItsTime) {
    const std::string silent = folder.pipe("silent.bin");
    const std::string fed = folder.pipe("fed.bin");
    const std::string gone = folder.pipe("gone.bin");
    const std::string image = folder.write("image.bin", patternBytes(512));
    const struct {
        const char* name;
        std::string path;
        Clock::duration wait; // from now; negative: a time already past
        bool ready;
    } cases[] = {
        {"a pipe whose writer sends nothing", silent, 200ms, false},
        {"the same, the time already past", silent, -200ms, false},
        {"a pipe that holds bytes", fed, 200ms, true},
        {"a pipe whose writer has gone", gone, 200ms, true},
        {"a file on a disk", image, -200ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rescued = false;
        OFSTRUCT of;
        const HFILE file = OpenFile(c.path.c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        const int writer = c.path == image ? -1 : ::open(c.path.c_str(), O_WRONLY | O_CLOEXEC);
        if (c.path == fed) {
            (void)!::write(writer, "x", 1);
        }
        if (c.path == gone) {
            ::close(writer);
        }
        bool ready = false;
        {
            const auto rescuer = rescue(c.path);
            ready = winapi::waitForBytes(file, Clock::now() + c.wait);
        }
        EXPECT_EQ(ready, c.ready);
        EXPECT_FALSE(rescued) << "the wait outlasted its time";
        if (writer >= 0 && c.path != gone) {
            ::close(writer);
        }
        CloseHandle(file);
    }
    // No file to wait for: no wait, rather than one until the time given.
    const auto start = Clock::now();
    EXPECT_FALSE(winapi::waitForBytes(HFILE_ERROR, start + 60s));
    EXPECT_LT(Clock::now() - start, 30s);
}

std::atomic<int> signalsTaken{0};
void Count(int) {
    ++signalsTaken;
}

// A signal that comes while a read or the wait is waiting, as a debugger or
// a profiler sends them: the wait is waited through to the bytes; the read
// gives up, with EINTR and nothing taken, so that its caller can look at its
// clock, and the next read takes the bytes that follow.
TEST_F(StreamCalls, ASignalWhileWaitingEndsTheReadButNotTheWait) {
    // Without SA_RESTART, so that the system gives the call EINTR.
    struct sigaction count {};
    count.sa_handler = Count;
    struct sigaction was {};
    ASSERT_EQ(::sigaction(SIGUSR1, &count, &was), 0);
    for (const bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "the wait" : "the read");
        rescued = false;
        signalsTaken = 0;
        const std::string pipe = folder.pipe(wait ? "wait.bin" : "read.bin");
        OFSTRUCT of;
        const HFILE file = OpenFile(pipe.c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
        const pthread_t waiter = ::pthread_self();
        const pid_t waiterId = thread_state::currentThread();
        const auto calls = wait ? thread_state::Poll : thread_state::Read;
        const auto waiting = [&] {
            return thread_state::waitUntil([&] { return thread_state::sleepsIn(waiterId, calls); });
        };
        std::thread signaller([&] {
            // The signal once the call is seen waiting; the bytes once it
            // waits again (the wait itself, or the next read).
            if (waiting()) {
                ::pthread_kill(waiter, SIGUSR1);
            }
            if (thread_state::waitUntil([] { return signalsTaken > 0; })) {
                waiting();
            }
            (void)!::write(fd, "abc", 3);
        });
        bool ready = false;
        BOOL interrupted = 1;
        int interruptedErrno = 0;
        DWORD interruptedCount = 9999;
        BOOL read = 0;
        DWORD bytesRead = 9999;
        {
            const auto rescuer = rescue(pipe);
            if (wait) {
                ready = winapi::waitForBytes(file, Clock::now() + 60s);
            } else {
                interrupted = ReadFile(file, buffer.data(), 512, &interruptedCount, nullptr);
                interruptedErrno = errno;
                read = ReadFile(file, buffer.data(), 512, &bytesRead, nullptr);
            }
        }
        signaller.join();
        ::close(fd);
        CloseHandle(file);
        EXPECT_FALSE(rescued);
        EXPECT_EQ(signalsTaken, 1);
        if (wait) {
            EXPECT_TRUE(ready);
        } else {
            EXPECT_EQ(interrupted, 0);
            EXPECT_EQ(interruptedErrno, EINTR);
            EXPECT_EQ(interruptedCount, 0u);
            EXPECT_NE(read, 0);
            EXPECT_EQ(bytesRead, 3u);
            EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 3, "abc"));
            EXPECT_EQ(buffer[3], Untouched);
        }
    }
    ::sigaction(SIGUSR1, &was, nullptr);
}

// A terminal opened as an image does not become the program's controlling
// terminal, whose hang-up would end it: the open is made, in a new session
// without one, by a child that then looks for one.
TEST_F(StreamCalls, ATerminalDoesNotBecomeTheControllingOne) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setsid() < 0) {
            ::_exit(2);
        }
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            ::_exit(3);
        }
        OFSTRUCT of;
        if (OpenFile(::ptsname(master), &of, OF_READ) == HFILE_ERROR) {
            ::_exit(4);
        }
        const int controlling = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
        ::_exit(controlling < 0 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it became the controlling terminal; 2-4: set-up";
}

} // namespace
