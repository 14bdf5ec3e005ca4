// SPDX-License-Identifier: MIT
#include "platform/winapi/file_calls.h"

#include <cerrno>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Non-blocking for the open alone, so that a pipe without a writer or a
// terminal line waiting for its carrier opens at once; its reads then wait
// as reads do.
constexpr int FileFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// `Path`, too long for the kernel whole, opened folder by folder from the
// top (or the current folder), each name from the one before. Each call
// waits as the file system makes it wait, as the whole path's open would.
int OpenByParts(std::string_view Path) {
    int folder = Path.front() == '/' ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD;
    std::size_t at = 0;
    for (;;) {
        while (at < Path.size() && Path[at] == '/') {
            ++at;
        }
        const std::size_t end = std::min(Path.find('/', at), Path.size());
        const std::string name(Path.substr(at, end - at));
        const bool last = Path.find_first_not_of('/', end) == std::string_view::npos;
        const int next = folder == -1 ? -1
                         : last ? ::openat(folder, name.empty() ? "." : name.c_str(), FileFlags)
                                : ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int why = errno;
        if (folder >= 0) {
            ::close(folder);
        }
        errno = why;
        if (last || next < 0) {
            return next;
        }
        folder = next;
        at = end;
    }
}

} // namespace

HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    int fd = -1;
    if (lpFileName == nullptr) {
        errno = EFAULT;
    } else if (uStyle != OF_READ) {
        errno = EINVAL;
    } else {
        fd = ::open(lpFileName, FileFlags);
        // Longer than the kernel takes a path (PATH_MAX): by its parts.
        if (fd < 0 && errno == ENAMETOOLONG && lpFileName[0] != '\0') {
            fd = OpenByParts(lpFileName);
        }
        const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
        if (flags >= 0) {
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        }
    }
    if (lpReOpenBuff != nullptr) {
        lpReOpenBuff->cBytes = sizeof(OFSTRUCT);
        lpReOpenBuff->nErrCode = fd < 0 ? static_cast<WORD>(errno) : 0;
    }
    return fd < 0 ? HFILE_ERROR : fd;
}
