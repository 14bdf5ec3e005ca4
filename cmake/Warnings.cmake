# SPDX-License-Identifier: MIT
# Warning sets. Every target of the project takes the common set (compile
# options of the whole build, so that no target is forgotten); the parts that
# handle raw bytes and counts also link the strict set, a target that carries
# only compile options, so that no byte or word can widen or narrow
# unnoticed: the boot sector model (mbr), Korvelcon (korvelcon_report,
# korvelcon) and its console (conio), the file calls (winapi) and the read
# command (korvel_read).
option(KORVEL_WERROR "Treat compiler warnings as errors" OFF)

add_compile_options(-Wall -Wextra -Wpedantic $<$<BOOL:${KORVEL_WERROR}>:-Werror>)
# GCC 12 at -O3 warns of overlapping copies inside std::string that cannot
# happen (its bug 105329); seen, but not made an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND KORVEL_WERROR)
  add_compile_options(-Wno-error=restrict)
endif()

add_library(korvel_strict_warnings INTERFACE)
target_compile_options(korvel_strict_warnings INTERFACE -Wconversion -Wsign-conversion)
