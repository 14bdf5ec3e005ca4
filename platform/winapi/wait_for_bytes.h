// SPDX-License-Identifier: MIT
#pragma once

// Windows has no call that waits for a file to have bytes; Korvel's read
// command needs one to stop waiting on a pipe or a terminal at its time limit.

#include "platform/winapi/types.h"

#include <chrono>

namespace winapi {

// Waits until a read of `file` would not wait: it has bytes, has come to its
// end or has failed. Gives true then, and false when `until` came first (or
// had already passed and the file has nothing yet). A file on a disk is
// always ready; a pipe, a terminal or a kernel file such as /proc/kmsg waits
// for its bytes.
bool waitForBytes(HANDLE file, std::chrono::steady_clock::time_point until);

} // namespace winapi
