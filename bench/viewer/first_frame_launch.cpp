// SPDX-License-Identifier: MIT
// Starts the program named on its command line, with the monotonic clock's
// reading in FIRST_FRAME_START taken just before the program replaces this
// process: the start from which the first-frame shim counts, with none of
// the benchmark's own spawning in it.
// Usage: first_frame_launch PROGRAM [ARGUMENT ...]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: first_frame_launch PROGRAM [ARGUMENT ...]\n", stderr);
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string start =
        std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    setenv("FIRST_FRAME_START", start.c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
