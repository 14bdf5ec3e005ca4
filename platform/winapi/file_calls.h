// SPDX-License-Identifier: MIT
#pragma once

// Stand-ins for the Windows file calls of Korvel's read command, on POSIX.

#include "platform/winapi/types.h"

// Opens `lpFileName` for reading only (close-on-exec, never as the
// controlling terminal, and without waiting: a pipe that no one writes to
// yet opens at once) and gives its handle, or HFILE_ERROR when it cannot be
// opened for reading. The name is the file system's bytes, UTF-8 or not. Paths of any length open,
// also past the length that the system takes in one call. `uStyle` must be OF_READ; any other style
// fails. `lpReOpenBuff`, when given, is filled with the outcome.
//
// A folder opens like a file; ReadFile then fails on it.
HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle);

// Reads up to `nNumberOfBytesToRead` bytes from the file's current position
// (its first byte, for a handle fresh from OpenFile) into `lpBuffer`, and
// stores the count delivered in `*lpNumberOfBytesRead`. It stops early only
// at the end of the file, so a count below the one asked for means a short
// file. Gives 0 (failure) when the read fails before any byte was
// delivered, and then the buffer is untouched and the count is 0; a failure
// after some bytes counts as an early end. `lpOverlapped` must be null.
//
// A file that may keep its reader waiting for ever (a pipe, a socket, a
// terminal or another character device) is waited for one second at most
// in all: a read that has not ended by then fails, as above, whatever
// bytes came until then (the buffer is still untouched). A pipe whose writer
// has gone ends there, as a file does.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);

// Releases a handle from OpenFile. Gives 0 when it was no open handle.
BOOL CloseHandle(HANDLE hObject);
