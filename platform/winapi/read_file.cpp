#include "platform/winapi/descriptor.h"
#include "platform/winapi/file_calls.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    const int fd = winapi::descriptorOf(hFile);
    if (fd < 0 || lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead > 0)) {
        return 0;
    }
    auto* const into = static_cast<unsigned char*>(lpBuffer);
    const std::size_t wanted = nNumberOfBytesToRead;
    std::size_t filled = 0;
    // One call may deliver less than asked for before the end (a pipe, a
    // signal); only a read that delivers nothing marks the end.
    while (filled < wanted) {
        const ssize_t n = ::read(fd, into + filled, wanted - filled);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && filled == 0) {
            return 0;
        } else {
            break;
        }
    }
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = static_cast<DWORD>(filled);
    }
    return 1;
}
