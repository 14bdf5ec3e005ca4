// SPDX-License-Identifier: MIT
#include "platform/winapi/wait_for_bytes.h"

#include "platform/winapi/descriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <poll.h>

namespace winapi {

bool waitForBytes(HANDLE file, std::chrono::steady_clock::time_point until) {
    pollfd ready{descriptorOf(file), POLLIN, 0};
    if (ready.fd < 0) {
        return false;
    }
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // Past the time, one look without waiting: poll takes a negative
        // time for "for ever".
        const int wait = static_cast<int>(std::clamp<long long>(left.count(), 0, INT_MAX));
        const int polled = ::poll(&ready, 1, wait);
        if (polled >= 0) {
            return polled > 0;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

} // namespace winapi
