// SPDX-License-Identifier: MIT
#include "platform/winapi/open_in_parts.h"

#include <cerrno>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace winapi {

namespace {

constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Closes a folder of the walk without losing the errno of the step before.
void release(int folder) {
    if (folder != AT_FDCWD) {
        const int saved = errno;
        ::close(folder);
        errno = saved;
    }
}

} // namespace

int openInParts(const char* path, int flags) {
    std::string_view rest{path};
    int folder = AT_FDCWD;
    if (rest.starts_with('/')) {
        folder = ::open("/", FolderFlags);
        if (folder < 0) {
            return -1;
        }
    }
    for (;;) {
        while (rest.starts_with('/')) {
            rest.remove_prefix(1);
        }
        const auto end = rest.find('/');
        const std::string_view part = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        const bool last = rest.find_first_not_of('/') == std::string_view::npos;
        // An empty last part: the path names the root folder itself.
        const std::string name{part.empty() ? std::string_view{"."} : part};
        // A trailing slash, as in one call, asks for a folder.
        const int partFlags = !last ? FolderFlags : rest.empty() ? flags : flags | O_DIRECTORY;
        const int next = ::openat(folder, name.c_str(), partFlags);
        release(folder);
        if (next < 0 || last) {
            return next;
        }
        folder = next;
    }
}

} // namespace winapi
