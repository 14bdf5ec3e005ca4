// SPDX-License-Identifier: MIT
#pragma once

// Fontconfig's start-up, reading its configuration files and font caches,
// takes some milliseconds before the first text can be measured. It is done
// on a thread of its own while Qt starts and connects to the display, and
// the thread is joined before any font is used: the UI itself stays on one
// thread, and fontconfig is never used from two at once.

#include <thread>

class FontConfigWarmUp {
  public:
    // Starts the thread where it can (else fontconfig starts on first use,
    // as without).
    FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;
    // Joins the thread if Join has not.
    ~FontConfigWarmUp();

    // Waits until fontconfig has started.
    void Join();

  private:
    std::thread thread_;
};
