// SPDX-License-Identifier: MIT
// Whole processes timed against each other: each round starts every command
// once, in an order that turns from round to round, so that the machine's
// drifts fall on all of them alike. Prints each command's median wall time
// and its ratio to the first command's.
// Usage: process_floor ROUNDS FOLDER NAME PROGRAM [ARGS...] [-- NAME PROGRAM [ARGS...]]...
// Each runs in FOLDER with standard input and output on /dev/null.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Command {
    std::string name;
    std::vector<char*> argv;
    std::vector<double> micros;
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Microseconds from the start of the process to its reaping.
double runOnce(Command& command, const posix_spawn_file_actions_t& io) {
    const double start = now();
    pid_t child = 0;
    if (posix_spawn(&child, command.argv[0], &io, nullptr, command.argv.data(), environ) != 0) {
        std::perror(command.argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double took = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end with status 0\n", command.name.c_str());
        std::exit(1);
    }
    return took;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ROUNDS FOLDER NAME PROGRAM [ARGS...] [-- ...]\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    if (chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    std::vector<Command> commands(1);
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
        } else if (commands.back().name.empty()) {
            commands.back().name = argv[i];
        } else {
            commands.back().argv.push_back(argv[i]);
        }
    }
    for (Command& command : commands) {
        command.argv.push_back(nullptr);
    }
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const std::size_t count = commands.size();
    for (int round = -10; round < rounds; ++round) { // ten rounds to warm up
        for (std::size_t k = 0; k < count; ++k) {
            Command& command = commands[(k + static_cast<std::size_t>(round + 10)) % count];
            const double took = runOnce(command, io);
            if (round >= 0) {
                command.micros.push_back(took);
            }
        }
    }
    const double base = median(commands[0].micros);
    for (const Command& command : commands) {
        const double m = median(command.micros);
        std::printf("%-12s median %7.1f us  ratio to %s %.2f\n", command.name.c_str(), m,
                    commands[0].name.c_str(), m / base);
    }
    return 0;
}
