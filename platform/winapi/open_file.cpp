// SPDX-License-Identifier: MIT
#include "platform/winapi/file_calls.h"
#include "platform/winapi/open_in_parts.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files whose reads may wait for ever on another party (a pipe, a socket, a
// terminal or another device) stay non-blocking, for ReadFile to wait on them
// with a time limit. Files on a disk read as usual.
void blockWhereReadsEnd(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return;
    }
    if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode) || S_ISDIR(info.st_mode)) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) {
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        }
    }
}

} // namespace

HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    // Non-blocking, so that the open of a pipe without a writer or of a
    // terminal line waiting for its carrier returns at once.
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = -1;
    if (lpFileName == nullptr) {
        errno = EFAULT;
    } else if (uStyle != OF_READ) {
        errno = EINVAL;
    } else {
        fd = ::open(lpFileName, flags);
        if (fd < 0 && errno == ENAMETOOLONG) {
            fd = winapi::openInParts(lpFileName, flags);
        }
        if (fd >= 0) {
            blockWhereReadsEnd(fd);
        }
    }
    if (lpReOpenBuff != nullptr) {
        lpReOpenBuff->cBytes = sizeof(OFSTRUCT);
        lpReOpenBuff->nErrCode = fd < 0 ? static_cast<WORD>(errno) : 0;
    }
    return fd < 0 ? HFILE_ERROR : fd;
}
