// SPDX-License-Identifier: MIT
#pragma once

// A chain of folders deeper than the longest path the kernel takes whole
// (PATH_MAX), with the file "a.bin" at its bottom: made and removed name by
// name, each from the folder before.

#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class DeepFolder {
  public:
    DeepFolder(const std::string& Top, std::size_t AtLeast, std::vector<std::uint8_t> Bytes = {1})
        : top_(Top) {
        int folder = ::open(Top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        path_ = Top;
        while (path_.size() <= AtLeast && folder >= 0) {
            ::mkdirat(folder, Name().c_str(), 0700);
            const int next = ::openat(folder, Name().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = next;
            path_ += "/" + Name();
            ++depth_;
        }
        const int file = ::openat(folder, "a.bin", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        made_ = file >= 0 &&
                ::write(file, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size());
        ::close(file);
        ::close(folder);
    }
    ~DeepFolder() {
        // From the deepest up, each from its parent.
        for (int level = depth_; level >= 0; --level) {
            int folder = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (int i = 0; i < level && folder >= 0; ++i) {
                const int next =
                    ::openat(folder, Name().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                ::close(folder);
                folder = next;
            }
            if (level == depth_) {
                ::unlinkat(folder, "a.bin", 0);
            } else {
                ::unlinkat(folder, Name().c_str(), AT_REMOVEDIR);
            }
            ::close(folder);
        }
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    bool made() const { return made_; }
    // The bottom folder's path, longer than PATH_MAX.
    const std::string& path() const { return path_; }

  private:
    static std::string Name() { return std::string(200, 'd'); }

    std::string top_;
    std::string path_;
    int depth_ = 0;
    bool made_ = false;
};
