// SPDX-License-Identifier: MIT
#include "platform/winapi/descriptor.h"
#include "platform/winapi/file_calls.h"

#include <cerrno>

#include <unistd.h>

// Takes what one successful read gives, so a pipe may yield fewer bytes than asked; end of file
// succeeds with a count of 0.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    // Zeroed first, so both failure returns leave 0.
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    const int fd = winapi::descriptorOf(hFile);
    if (fd < 0 || lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead > 0)) {
        return 0;
    }
    ssize_t n = -1;
    do {
        n = ::read(fd, lpBuffer, nNumberOfBytesToRead);
    } while (n < 0 && errno == EINTR); // a signal came before any byte
    if (n < 0) {
        return 0;
    }
    // At most nNumberOfBytesToRead, so it fits a DWORD.
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = static_cast<DWORD>(n);
    }
    return 1;
}
