#include "platform/winapi/file_calls.h"
#include "platform/winapi/open_in_parts.h"

#include <cerrno>

#include <fcntl.h>

HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    constexpr int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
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
    }
    if (lpReOpenBuff != nullptr) {
        lpReOpenBuff->cBytes = sizeof(OFSTRUCT);
        lpReOpenBuff->nErrCode = fd < 0 ? static_cast<WORD>(errno) : 0;
    }
    return fd < 0 ? HFILE_ERROR : fd;
}
