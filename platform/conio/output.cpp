// SPDX-License-Identifier: MIT
#include "platform/conio/output.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

int writeOut(std::string_view text) {
    // Each round sends what is left, so empty text returns 0 without a write.
    while (!text.empty()) {
        const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            // Sleeps until the descriptor takes output again instead of spinning; the next write
            // reports any failure.
            poll(&out, 1, -1);
        } else {
            // A count of 0 sets no errno, so EIO is returned for it.
            return n < 0 ? errno : EIO;
        }
    }
    return 0;
}
