// SPDX-License-Identifier: MIT
#pragma once

#include "platform/winapi/types.h"

#include <climits>

namespace winapi {

// The file descriptor that a handle stands for, or -1 for a value that no
// descriptor can take.
inline int descriptorOf(HANDLE handle) {
    return handle >= 0 && handle <= INT_MAX ? static_cast<int>(handle) : -1;
}

} // namespace winapi
