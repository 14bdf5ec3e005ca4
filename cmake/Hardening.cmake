# SPDX-License-Identifier: MIT
# Hardening of everything built here, in one place, so that the installed
# programs carry every protection a distribution asks for: position-independent
# executables, the strong stack protector, stack clash and control-flow
# protection, checked libc calls in optimised builds, no format string that is
# not a literal, and relocations made read-only at start with every symbol
# bound at once.
#
# A distribution builds with its own flags instead (dpkg-buildflags' CXXFLAGS,
# CPPFLAGS and LDFLAGS, given to CMake as CXXFLAGS and LDFLAGS): with
# KORVEL_HARDENING off, this file adds none, so that none of the project's
# overrides one of theirs (its -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 would
# undo a -D_FORTIFY_SOURCE=3).
option(KORVEL_HARDENING
       "Add the project's hardening flags; turn off to build with a distribution's own (dpkg-buildflags)"
       ON)
if(NOT KORVEL_HARDENING)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
# Stack clash and control-flow protection exist for some processors only. The
# control-flow marks stay in the objects; the linker keeps them in a program
# only where the C library's start files carry them too.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "KORVEL_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(-Wl,-z,relro,-z,now)

# The checked libc calls need the optimiser, and AddressSanitizer replaces the
# same calls with its own: the sanitizer and fuzz builds go without them.
if(NOT KORVEL_SANITIZE AND NOT KORVEL_FUZZ)
  add_compile_options(
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

