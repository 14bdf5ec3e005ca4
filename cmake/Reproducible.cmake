# SPDX-License-Identifier: MIT
# The same programs and files from any checkout, at any time.
#
# The compiler writes the source and build folders' paths into the debug
# information (and __FILE__), and the build id covers them, so both folders
# are written under fixed names. The build folder comes last, so that it
# wins where it lies inside the source.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=a=b KORVEL_HAS_FILE_PREFIX_MAP)
if(KORVEL_HAS_FILE_PREFIX_MAP)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# Qt's resource compiler stores each file's modification time, which is the
# checkout's or the build's time, unless SOURCE_DATE_EPOCH is set: every
# generated file is made with it set, to the newest changelog entry's time,
# or to the caller's own, as Debian's tools do.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KORVEL_BUILD_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  set(KORVEL_BUILD_DATE_EPOCH ${KORVEL_SOURCE_DATE_EPOCH})
endif()
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
             "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KORVEL_BUILD_DATE_EPOCH}")
