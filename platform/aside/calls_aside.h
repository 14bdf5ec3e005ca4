// SPDX-License-Identifier: MIT
#pragma once

// File-system calls that may never return, each made on a thread of its
// own. A call on a hung mount (a network server gone away, a FUSE daemon
// that does not answer) holds its thread and its descriptors until the mount
// answers, which may be never, and the kernel lets nothing end it; so a
// thread that must go on (a window's) hands such a call here rather than
// make it itself. The places are counted across the process, whatever each
// call is for: with MostCallsAside of them running, no further one is
// started, so that stuck calls cannot pile up threads without end.
// Needs no window.

#include <functional>

enum class AsideStart {
    Started,
    NoPlace,  // MostCallsAside calls are running
    NoThread, // no thread could be started
};

inline constexpr int MostCallsAside = 8;

// Runs `Call` on a thread of its own, which is never waited for; then frees
// its place; then runs `Then` on that thread, so that whoever `Then` tells
// of the end finds the place free already. Runs nothing unless Started. An
// exception out of `Call` ends it as a return would; `Then` must not throw.
AsideStart StartAside(std::function<void()> Call, std::function<void()> Then = {});
