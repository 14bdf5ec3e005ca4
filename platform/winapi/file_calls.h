// SPDX-License-Identifier: MIT
#pragma once

// Stand-ins for the Windows file calls of Korvel's read command, on POSIX.
// They wait as the file makes them wait; no time limit is theirs.

#include "platform/winapi/types.h"

// Opens `lpFileName` for reading only (close-on-exec, never as the
// controlling terminal) and gives its handle, or HFILE_ERROR when it cannot
// be opened for reading. The name is the file system's bytes, UTF-8 or not.
// The open itself does not wait for another party: a pipe that no one writes
// to yet, or a terminal line without its carrier, opens at once. `uStyle`
// must be OF_READ; any other style fails. `lpReOpenBuff`, when given, is
// filled with the outcome.
//
// A folder opens like a file; ReadFile then fails on it.
HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle);

// Reads up to `nNumberOfBytesToRead` bytes from the file's current position
// (its first byte, for a handle fresh from OpenFile) into `lpBuffer`, once,
// and stores the count delivered in `*lpNumberOfBytesRead`; 0 bytes is the
// end of the file. A file on a disk delivers all that was asked for up to its
// end; a pipe or a terminal delivers what has come, waiting for at least one
// byte or for its end. Gives 0 (failure) when the read fails, and then the
// count is 0 and errno says why. A signal that comes before any byte fails
// the read too, with errno EINTR and nothing taken, so that a caller with a
// time limit looks at its clock before it tries again (a file system may
// answer every read so). `lpOverlapped` must be null.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped);

// Releases a handle from OpenFile. Gives 0 when it was no open handle.
BOOL CloseHandle(HANDLE hObject);
