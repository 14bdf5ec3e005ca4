// SPDX-License-Identifier: MIT
#pragma once

// For tests of reads that must not block: a rescue that unblocks a read gone
// wrong after a while, so that such a fault fails the test instead of hanging
// it, and a writer into a named pipe that never waits for a reader.

#include "tests/support/hang_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Runs `rescue` once, after `after`, unless dismissed first (by going). By
// default a hang guard: only what would otherwise never end outlasts it.
class Rescuer {
  public:
    explicit Rescuer(std::function<void()> rescue, std::chrono::milliseconds after = HangGuard)
        : thread_([this, rescue = std::move(rescue), after] {
              const auto until = std::chrono::steady_clock::now() + after;
              while (!dismissed_ && std::chrono::steady_clock::now() < until) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
              if (!dismissed_) {
                  rescue();
              }
          }) {}
    ~Rescuer() {
        dismissed_ = true;
        thread_.join();
    }
    Rescuer(const Rescuer&) = delete;
    Rescuer& operator=(const Rescuer&) = delete;

  private:
    std::atomic<bool> dismissed_{false};
    std::thread thread_;
};

// Writes `bytes` into the pipe at `path` if a reader has it open.
inline void feedPipe(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        (void)!::write(fd, bytes.data(), bytes.size());
        ::close(fd);
    }
}
