// SPDX-License-Identifier: MIT
#include "platform/winapi/file_calls.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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

TEST_F(FileCalls, HandleIsReadOnlyAndNotInheritedByPrograms) {
    OFSTRUCT of;
    const HFILE file = OpenFile(folder.write("image.bin", patternBytes(512)).c_str(), &of, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(::fcntl(file, F_GETFL) & O_ACCMODE, O_RDONLY);
    EXPECT_NE(::fcntl(file, F_GETFD) & FD_CLOEXEC, 0);
    CloseHandle(file);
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
}

// A chain of nested folders, each named by `nameLength` letters, with an
// image at its end. Made and removed one folder at a time, since the whole
// path may be longer than the system takes in one call.
class NestedImage {
  public:
    NestedImage(const std::filesystem::path& root, int levels, std::size_t nameLength,
                const std::vector<std::uint8_t>& bytes)
        : name_(nameLength, 'k'), path_(root.string()) {
        int parent = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        folders_.push_back(parent);
        for (int level = 0; level < levels; ++level) {
            if (::mkdirat(parent, name_.c_str(), 0700) != 0) {
                throw std::runtime_error("cannot make a nested folder");
            }
            parent = ::openat(parent, name_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            folders_.push_back(parent);
            path_ += "/" + name_;
        }
        const int file = ::openat(parent, "mbr.bin", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const auto written = ::write(file, bytes.data(), bytes.size());
        ::close(file);
        if (written != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("cannot write the nested image");
        }
        path_ += "/mbr.bin";
    }
    ~NestedImage() {
        ::unlinkat(folders_.back(), "mbr.bin", 0);
        for (std::size_t i = folders_.size() - 1; i > 0; --i) {
            ::close(folders_[i]);
            ::unlinkat(folders_[i - 1], name_.c_str(), AT_REMOVEDIR);
        }
        ::close(folders_.front());
    }
    NestedImage(const NestedImage&) = delete;
    NestedImage& operator=(const NestedImage&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string name_;
    std::string path_;
    std::vector<int> folders_;
};

TEST_F(FileCalls, PathsOfAnyLengthOpen) {
    struct {
        const char* name;
        int levels;
        std::size_t nameLength;
    } const cases[] = {
        {"past 128 characters", 1, 150},
        {"past what the system takes in one call", PATH_MAX / 200 + 2, 200},
    };
    const auto bytes = patternBytes(512, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NestedImage image(folder.path(), c.levels, c.nameLength, bytes);
        ASSERT_GT(image.path().size(), 128u);
        OFSTRUCT of;
        const HFILE file = OpenFile(image.path().c_str(), &of, OF_READ);
        ASSERT_NE(file, HFILE_ERROR) << "error " << of.nErrCode;
        DWORD bytesRead = 0;
        EXPECT_NE(ReadFile(file, buffer.data(), 512, &bytesRead, nullptr), 0);
        CloseHandle(file);
        EXPECT_EQ(bytesRead, 512u);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));
    }
}

TEST_F(FileCalls, LongRelativePathOpensFromTheCurrentFolder) {
    const NestedImage image(folder.path(), PATH_MAX / 200 + 2, 200, patternBytes(512));
    const auto relative = image.path().substr(folder.path().string().size() + 1);
    ASSERT_GT(relative.size(), static_cast<std::size_t>(PATH_MAX));
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    OFSTRUCT of;
    const HFILE file = OpenFile(relative.c_str(), &of, OF_READ);
    std::filesystem::current_path(before);
    EXPECT_NE(file, HFILE_ERROR) << "error " << of.nErrCode;
    CloseHandle(file);
}

} // namespace
