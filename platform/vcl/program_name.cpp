// SPDX-License-Identifier: MIT
#include "platform/vcl/program_name.h"

#include <cerrno>

#include <unistd.h>

std::string ProgramNameOf(std::string_view Path) {
    std::string_view name = Path.substr(Path.rfind('/') + 1);
    // Without the last suffix; a leading dot begins no suffix.
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

// Plain system calls: the C++ library's file system code would be touched
// for this alone at start.
std::string ProgramName() {
    char target[4096];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
    if (length > 0 && static_cast<size_t>(length) < sizeof target) {
        std::string name = ProgramNameOf(std::string_view(target, static_cast<size_t>(length)));
        if (!name.empty()) {
            return name;
        }
    }
    return ProgramNameOf(program_invocation_short_name);
}
