// SPDX-License-Identifier: MIT
#include "platform/winapi/file_calls.h"
#include "tests/support/closed_input.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A buffer larger than any read request, so that a write past the request
// shows: nothing in it is ever a byte of patternBytes, which are never 0.
constexpr std::size_t BufferSize = 600;

class FileCalls : public testing::Test {
  protected:
    ScratchFolder folder;
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(BufferSize, 0);
};

TEST_F(FileCalls, ReadDeliversTheFilesFirstBytesUpTo512) {
    struct {
        const char* name;
        std::size_t size;
        DWORD delivered;
    } const cases[] = {
        {"empty", 0, 0},    {"short", 100, 100},  {"one less", 511, 511},
        {"full", 512, 512}, {"longer", 600, 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
        const auto bytes = patternBytes(c.size);
        OFSTRUCT of;
        const HFILE file = OpenFile(folder.write("image.bin", bytes).c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(of.nErrCode, 0);

        DWORD bytesRead = 9999;
        EXPECT_NE(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
        EXPECT_NE(CloseHandle(file), 0);

        EXPECT_EQ(bytesRead, c.delivered);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + c.delivered, bytes.begin()));
        EXPECT_TRUE(std::all_of(buffer.begin() + c.delivered, buffer.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST_F(FileCalls, MissingFileDoesNotOpen) {
    OFSTRUCT of;
    const auto path = (folder.path() / "absent.bin").string();
    EXPECT_EQ(OpenFile(path.c_str(), &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, ENOENT);
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
}

// Tries to open `path` and gives the error number that OpenFile reports, or
// 0 when it opened. Root may read any file, so for root the try is made in a
// child process that runs as the unprivileged user "nobody".
int openErrorAsUser(const std::string& path) {
    const auto tryOpen = [&path] {
        OFSTRUCT of;
        const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
        CloseHandle(file);
        return file == HFILE_ERROR ? int{of.nErrCode} : 0;
    };
    if (::geteuid() != 0) {
        return tryOpen();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            ::_exit(255);
        }
        ::_exit(tryOpen());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileCalls, UnreadableFileDoesNotOpen) {
    const auto path = folder.write("locked.bin", patternBytes(512));
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(openErrorAsUser(path), 0) << "a readable file must open";
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_EQ(openErrorAsUser(path), EACCES);
}

TEST_F(FileCalls, FolderOpensButItsReadFailsAndLeavesTheBufferAlone) {
    OFSTRUCT of;
    const HFILE file = OpenFile(folder.path().c_str(), &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0x5A});
    DWORD bytesRead = 9999;
    EXPECT_EQ(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_TRUE(
        std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0x5A; }));
    EXPECT_NE(CloseHandle(file), 0);
}

// The open is made non-blocking so as not to wait for a pipe's writer; the
// handle it gives is blocking again, so that a read waits for its bytes.
TEST_F(FileCalls, HandleIsReadOnlyBlockingAndNotInheritedByPrograms) {
    const std::string paths[] = {folder.write("image.bin", patternBytes(512)),
                                 folder.pipe("pipe.bin")};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        OFSTRUCT of;
        const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        EXPECT_EQ(::fcntl(file, F_GETFL) & O_ACCMODE, O_RDONLY);
        EXPECT_EQ(::fcntl(file, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(file, F_GETFD) & FD_CLOEXEC, 0);
        CloseHandle(file);
    }
}

TEST_F(FileCalls, ReleasedHandleIsGoneAndReadsNothing) {
    OFSTRUCT of;
    const HFILE file = OpenFile(folder.write("image.bin", patternBytes(512)).c_str(), &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_NE(CloseHandle(file), 0);
    EXPECT_EQ(::fcntl(file, F_GETFD), -1);
    DWORD bytesRead = 9999;
    EXPECT_EQ(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(CloseHandle(file), 0);
}

TEST_F(FileCalls, OnlyReadingIsOffered) {
    const auto path = folder.write("image.bin", patternBytes(512));
    OFSTRUCT of;
    EXPECT_EQ(OpenFile(path.c_str(), &of, 0x0001), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, EINVAL);
    EXPECT_EQ(of.cBytes, sizeof(OFSTRUCT));
}

TEST_F(FileCalls, CallsWithoutANameOrABufferFailOrReadNothing) {
    const auto path = folder.write("image.bin", patternBytes(512));
    OFSTRUCT of;
    EXPECT_EQ(OpenFile(nullptr, &of, OF_READ), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, EFAULT);
    // The report is the caller's to ask for.
    const HFILE file = OpenFile(path.c_str(), nullptr, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    DWORD bytesRead = 9999;
    // Nothing asked for, nowhere to put it: a read of nothing.
    EXPECT_NE(ReadFile(file, nullptr, 0, &bytesRead, nullptr), 0);
    EXPECT_EQ(bytesRead, 0u);
    // Bytes asked for with nowhere to put them fail, and nothing is taken;
    // errno says why, never an interruption from before that a caller would
    // try again after.
    errno = EINTR;
    EXPECT_EQ(ReadFile(file, nullptr, 512, &bytesRead, nullptr), 0);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_NE(ReadFile(file, buffer.data(), 512, nullptr, nullptr), 0);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 512, patternBytes(512).begin()));
    EXPECT_NE(CloseHandle(file), 0);
    // No handle that a descriptor can be.
    errno = EINTR;
    EXPECT_EQ(ReadFile(HFILE_ERROR, buffer.data(), 512, &bytesRead, nullptr), 0);
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(CloseHandle(HFILE_ERROR), 0);
}

// Windows' own call takes 128 characters at most; ours takes what the
// system does.
TEST_F(FileCalls, APathPast128CharactersOpens) {
    const auto bytes = patternBytes(512, 7);
    const std::string path = folder.write(std::string(150, 'k') + ".bin", bytes);
    OFSTRUCT of;
    const HFILE file = OpenFile(path.c_str(), &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR) << "error " << of.nErrCode;
    DWORD bytesRead = 0;
    EXPECT_NE(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
    CloseHandle(file);
    EXPECT_EQ(bytesRead, 512u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));
}

// Started with standard input closed, the program's first open gives
// descriptor 0, a handle like any other.
TEST_F(FileCalls, DescriptorZeroIsAHandle) {
    const auto bytes = patternBytes(512, 5);
    const std::string path = folder.write("image.bin", bytes);
    OFSTRUCT of;
    HFILE file = HFILE_ERROR;
    bool blocking = false;
    DWORD bytesRead = 0;
    BOOL read = 0;
    BOOL closed = 0;
    bool released = false;
    {
        const StandardInputClosed input;
        errno = ENOENT; // a failure from before, which is not this open's
        file = OpenFile(path.c_str(), &of, OF_READ);
        blocking = (::fcntl(file, F_GETFL) & O_NONBLOCK) == 0;
        read = ReadFile(file, buffer.data(), 512, &bytesRead, nullptr);
        closed = CloseHandle(file);
        released = StandardInputClosed::free();
    }
    EXPECT_EQ(file, 0);
    EXPECT_EQ(of.nErrCode, 0);
    EXPECT_TRUE(blocking);
    EXPECT_NE(read, 0);
    EXPECT_EQ(bytesRead, 512u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));
    EXPECT_NE(closed, 0);
    EXPECT_TRUE(released);
}

} // namespace
