# SPDX-License-Identifier: MIT
# Every flag of the fuzz build (KORVEL_FUZZ), in one place: what the whole
# build gets, what a library adds whose findings must end the run, and what a
# fuzz target is built with.
if(KORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
  endif()
  # Everything the fuzz targets reach is instrumented for coverage and runs
  # under AddressSanitizer and UndefinedBehaviorSanitizer.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# korvel_fuzz_stop_on_finding(target): in the fuzz build, a sanitizer's
# finding in the target's own code ends the fuzz run instead of scrolling by
# in its log; other builds are left as they are.
function(korvel_fuzz_stop_on_finding target)
  if(KORVEL_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize-recover=all)
  endif()
endfunction()

# korvel_fuzz_target(name source...): a libFuzzer target, linked with
# libFuzzer's main; a finding in its own sources ends the run.
function(korvel_fuzz_target name)
  add_executable(${name} ${ARGN})
  set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
endfunction()
