// SPDX-License-Identifier: MIT
#pragma once

#include "mbr/boot_sector.h"

#include <chrono>

namespace korvel {

enum class ReadStatus {
    NotOpened,    // the file cannot be opened for reading
    ReadFailed,   // the read failed before any byte (a folder, say)
    TimedOut,     // the file did not open, deliver 512 bytes or end in time
    TooManyStuck, // not tried: too many earlier reads are still stuck
    Read,         // the file's first bytes came, up to 512; the rest is zero
};

// Opens `path` for reading only, reads its first 512 bytes into `into` from
// the first byte and releases the file. Bytes that a short or empty file does
// not deliver are cleared to zero, so no byte of an earlier image is ever
// shown with a new one. Only after Read is there anything to show, and only
// then is `into` written: on every other outcome the command ends as after a
// cancel.
//
// The caller waits `timeLimit` at most, however the file behaves: the open
// and the reads run on a thread of their own, into memory of their own, and a
// file that has not opened and delivered by then is left to that thread.
// Whatever the file gives it later is dropped there; it never reaches `into`.
// Up to 8 such reads, or calls of the open dialog, may be stuck at once (on
// a hung file system, say; platform/aside/calls_aside.h); while they are,
// further reads are not tried. When the thread cannot be
// started, std::system_error is thrown and no read is counted as stuck.
// Each read's thread is named "korvel read", so that the reads still stuck
// show by name (ps -L, top -H, a debugger).
ReadStatus readImage(const char* path, mbr::BootSector& into, std::chrono::milliseconds timeLimit);

} // namespace korvel
