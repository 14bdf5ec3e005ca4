# SPDX-License-Identifier: MIT
# Every flag of the fuzz build (KORVEL_FUZZ), in one place: what the whole
# build gets and what a fuzz target is built with.
if(KORVEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
  endif()
  # Everything the fuzz targets reach is instrumented for coverage and runs
  # under AddressSanitizer and UndefinedBehaviorSanitizer; a finding anywhere
  # ends the run, rather than scroll by in its log as a run without one.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# korvel_fuzz_target(name source...): a libFuzzer target, linked with
# libFuzzer's main; a finding in its own sources ends the run.
function(korvel_fuzz_target name)
  add_executable(${name} ${ARGN})
  set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
endfunction()
