// SPDX-License-Identifier: MIT
#pragma once

namespace winapi {

// Opens `path` with `flags` one folder at a time, for a path longer than the
// system takes in one call. Gives the descriptor, or -1 with errno set.
int openInParts(const char* path, int flags);

} // namespace winapi
