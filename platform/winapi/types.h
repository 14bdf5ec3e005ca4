// SPDX-License-Identifier: MIT
#pragma once

// The small set of Windows type names and constants that Korvel's file calls
// use, declared for our POSIX stand-ins. A handle here is a POSIX file
// descriptor.

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int; // nonzero for success, 0 for failure
using LPCSTR = const char*;
using LPVOID = void*;
using LPDWORD = DWORD*;

// The handle that OpenFile gives.
using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

// The handle that ReadFile and CloseHandle take. It is wide enough to hold
// every HFILE, so an HFILE passes where a HANDLE is asked for.
using HANDLE = std::intptr_t;

// Overlapped reads are never used: files open for plain sequential reading.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// What OpenFile reports about its attempt; Korvel never reads it.
struct OFSTRUCT {
    BYTE cBytes = 0;   // the size of this structure
    WORD nErrCode = 0; // the system's error number when the open failed, else 0
};
using LPOFSTRUCT = OFSTRUCT*;

// OpenFile styles. Reading only is all that Korvel asks for.
inline constexpr UINT OF_READ = 0x0000;
