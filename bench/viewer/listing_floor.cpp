// SPDX-License-Identifier: MIT
// The floor of a folder's listing: one getdents64 pass over FOLDER and one
// statx a name, by THREADS threads (each the next name not yet asked), as
// a plain program does it with nothing else to do. Prints the
// milliseconds from the folder's open to the last answer, and the names.
// Usage: listing_floor FOLDER [THREADS]

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct LinuxEntry {
    unsigned long long ino;
    long long off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: listing_floor FOLDER [THREADS]\n");
        return 2;
    }
    const int threads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const auto start = std::chrono::steady_clock::now();
    const int folder = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::string> names;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, folder, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const LinuxEntry*>(buffer.data() + at);
            if (entry->name[0] != '.') {
                names.emplace_back(entry->name);
            }
            at += entry->reclen;
        }
    }
    std::atomic<std::size_t> next{0};
    const auto ask = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++) {
            struct statx info {};
            ::statx(folder, names[i].c_str(), 0, STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME,
                    &info);
        }
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < threads; ++i) {
        helpers.emplace_back(ask);
    }
    ask();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f %zu\n", ms, names.size());
    return 0;
}
