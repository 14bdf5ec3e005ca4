// SPDX-License-Identifier: MIT
#pragma once

// Files that another party feeds (named pipes, a terminal), for the tests of
// what a read of them gives, at each level that reads them: the file calls,
// the read of an image, the window's read command.
//
// A writer sends each part of its bytes once the one before has been taken by
// the reader (the pipe is empty again), so that each part is a read of its
// own on any machine, however slow, without a pause of a guessed length.

#include "tests/support/rescuer.h"
#include "tests/support/scratch_folder.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The writer of the named pipe at `path`: it opens the pipe (waiting there
// until the reader opens it too), sends `bytes` in `parts`, each once the
// pipe is empty, then goes, which is the end of the file, unless it `stays`:
// then it holds the pipe open until stop(). `every`, when not zero, spaces
// the parts out by that much instead (a trickle that outlasts a time limit).
class PipeWriter {
  public:
    PipeWriter(std::string path, std::vector<std::uint8_t> bytes, std::vector<std::size_t> parts,
               bool stays, std::chrono::milliseconds every = {})
        : thread_([this, path = std::move(path), bytes = std::move(bytes), parts = std::move(parts),
                   stays, every] {
              const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
              std::size_t sent = 0;
              for (const std::size_t part : parts) {
                  if (stop_) {
                      break;
                  }
                  if (every.count() > 0) {
                      std::this_thread::sleep_for(every);
                  }
                  (void)!::write(fd, bytes.data() + sent, part);
                  sent += part;
                  while (!stop_ && unread(fd) > 0) {
                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                  }
              }
              while (stays && !stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
              ::close(fd);
          }) {}
    ~PipeWriter() { stop(); }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

    // Lets the writer go, also while it waits for its reader to take a part
    // (not while it waits in its open: the read under test opens the pipe).
    void stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }

  private:
    static int unread(int fd) {
        int n = 0;
        return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A terminal that a test holds the other side of: its name reads as an image
// file whose bytes are what the test types.
class Terminal {
  public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        name_ = ::ptsname(master_);
    }
    ~Terminal() { ::close(master_); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const std::string& name() const { return name_; }
    // A line typed: a read that waits on the terminal takes it.
    void typeLine(const std::string& text) const {
        const std::string line = text + "\n";
        (void)!::write(master_, line.data(), line.size());
    }

  private:
    int master_ = -1;
    std::string name_;
};

// The files that send no image in time, one table for every level that reads
// them: a read of each must end at its time limit with nothing read. Should
// the read wait for ever, `rescue` sends `decoy` bytes after a while, which
// end it, so that the test sees the fault instead of hanging.
struct SilentStream {
    const char* name;
    std::string path;
    // Starts what keeps the file from ending (or nothing); the writer goes
    // when the result goes.
    std::function<std::unique_ptr<PipeWriter>()> start;
    std::function<void()> rescue;
};

inline std::vector<SilentStream> silentStreams(const ScratchFolder& folder,
                                               const Terminal& terminal,
                                               const std::vector<std::uint8_t>& decoy) {
    const std::string pipe = folder.pipe("silent-pipe.bin");
    const auto feed = [pipe, decoy] { feedPipe(pipe, decoy); };
    const auto writer = [pipe](std::size_t first, std::chrono::milliseconds every) {
        return [pipe, first, every] {
            const auto bytes = patternBytes(511, 3);
            std::vector<std::size_t> parts;
            if (first > 0) {
                parts.push_back(first);
            }
            if (every.count() > 0) {
                // Fewer than 512 bytes, however long the read waits.
                parts.insert(parts.end(), bytes.size() - first, 1);
            }
            return std::make_unique<PipeWriter>(pipe, bytes, parts, true, every);
        };
    };
    return {
        {"a pipe without a writer", pipe, [] { return std::unique_ptr<PipeWriter>(); }, feed},
        {"a pipe whose writer sends nothing", pipe, writer(0, {}), feed},
        {"a pipe whose writer stops after 100 bytes", pipe, writer(100, {}), feed},
        {"a pipe that sends a byte every 100 ms", pipe, writer(0, std::chrono::milliseconds(100)),
         feed},
        {"a terminal", terminal.name(), [] { return std::unique_ptr<PipeWriter>(); },
         // A line of the decoy's first byte, which a waiting read takes.
         [&terminal, decoy] { terminal.typeLine(std::string(100, static_cast<char>(decoy[0]))); }},
    };
}
