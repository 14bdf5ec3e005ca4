// SPDX-License-Identifier: MIT
#pragma once

// How long a test waits for what must come (a state, an output, the end of
// a run) before it calls it a hang and says what it awaited. It judges
// nothing else: on a machine busy with other work, under the sanitizers, a
// step of milliseconds may take seconds, while a hang never ends. A test's
// time-out in ctest stays above it, so that the test says what hung.

#include <chrono>

inline constexpr std::chrono::seconds HangGuard{60};
