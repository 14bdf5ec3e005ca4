// SPDX-License-Identifier: MIT
#include "platform/winapi/file_calls.h"

#include <cerrno>

#include <fcntl.h>

HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    int fd = -1;
    if (lpFileName == nullptr) {
        errno = EFAULT;
    } else if (uStyle != OF_READ) {
        errno = EINVAL;
    } else {
        // Non-blocking for the open alone, so that a pipe without a writer
        // or a terminal line waiting for its carrier opens at once; its
        // reads then wait as reads do.
        fd = ::open(lpFileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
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
