// SPDX-License-Identifier: MIT
#include "platform/winapi/descriptor.h"
#include "platform/winapi/file_calls.h"

#include <cerrno>

#include <unistd.h>

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    const int fd = winapi::descriptorOf(hFile);
    if (fd < 0) {
        errno = EBADF;
        return 0;
    }
    if (lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead > 0)) {
        errno = EINVAL;
        return 0;
    }
    // Not retried here when a signal comes before any byte (EINTR): only the
    // caller knows how long it may go on trying.
    const ssize_t n = ::read(fd, lpBuffer, nNumberOfBytesToRead);
    if (n < 0) {
        return 0;
    }
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = static_cast<DWORD>(n);
    }
    return 1;
}
