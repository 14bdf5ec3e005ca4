// SPDX-License-Identifier: MIT
#include "platform/winapi/descriptor.h"
#include "platform/winapi/file_calls.h"

#include <unistd.h>

// Closes the handle's descriptor; a handle outside 0 to INT_MAX gives 0 without a close.
BOOL CloseHandle(HANDLE hObject) {
    const int fd = winapi::descriptorOf(hObject);
    return fd >= 0 && ::close(fd) == 0 ? 1 : 0;
}
