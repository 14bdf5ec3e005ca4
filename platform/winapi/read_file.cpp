// SPDX-License-Identifier: MIT
#include "platform/winapi/descriptor.h"
#include "platform/winapi/file_calls.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a read waits in all for a file that may never deliver.
constexpr std::chrono::milliseconds StreamWait{1000};

// Reads a file that reads end on by themselves (on a disk): up to `wanted`
// bytes into `into`. Gives the count, or -1 when it failed before any byte.
long readToEnd(int fd, unsigned char* into, std::size_t wanted) {
    std::size_t filled = 0;
    // One call may deliver less than asked for before the end (a signal);
    // only a read that delivers nothing marks the end.
    while (filled < wanted) {
        const ssize_t n = ::read(fd, into + filled, wanted - filled);
        if (n > 0) {
            filled += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && filled == 0) {
            return -1;
        } else {
            break;
        }
    }
    return static_cast<long>(filled);
}

// Reads a non-blocking file (a pipe, a socket, a terminal, a device) as
// `readToEnd` does, waiting for its bytes until the time limit. The bytes go
// to `into` only once the read has ended well. Gives the count, or -1 when
// it failed or the time ran out first, whatever came until then.
long readInTime(int fd, unsigned char* into, std::size_t wanted) {
    const auto deadline = Clock::now() + StreamWait;
    std::vector<unsigned char> staged;
    unsigned char chunk[4096];
    bool ended = false;
    while (staged.size() < wanted && !ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return -1;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return -1;
        }
        const std::size_t ask = std::min(sizeof chunk, wanted - staged.size());
        const ssize_t n = ::read(fd, chunk, ask);
        if (n > 0) {
            staged.insert(staged.end(), chunk, chunk + n);
        } else if (n == 0) {
            ended = true; // the writer has gone: the end of the file
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            continue;
        } else if (staged.empty()) {
            return -1;
        } else {
            ended = true;
        }
    }
    if (!staged.empty()) {
        std::memcpy(into, staged.data(), staged.size());
    }
    return static_cast<long>(staged.size());
}

} // namespace

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = 0;
    }
    const int fd = winapi::descriptorOf(hFile);
    if (fd < 0 || lpOverlapped != nullptr || (lpBuffer == nullptr && nNumberOfBytesToRead > 0)) {
        return 0;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        return 0;
    }
    auto* const into = static_cast<unsigned char*>(lpBuffer);
    const long filled = (flags & O_NONBLOCK) != 0 ? readInTime(fd, into, nNumberOfBytesToRead)
                                                  : readToEnd(fd, into, nNumberOfBytesToRead);
    if (filled < 0) {
        return 0;
    }
    if (lpNumberOfBytesRead != nullptr) {
        *lpNumberOfBytesRead = static_cast<DWORD>(filled);
    }
    return 1;
}
