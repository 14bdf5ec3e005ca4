# SPDX-License-Identifier: MIT
# The uninstall target's script: removes every file that the last
# `cmake --install` of this build wrote (install_manifest.txt), then each
# folder that this leaves empty, from the deepest up. The prefix and its
# folders that a system has without Korvel (bin, share, share/man) stay.
# Usage: cmake -DMANIFEST=FILE -DBINDIR=bin -DDATADIR=share -DMANDIR=share/man -P Uninstall.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "${MANIFEST} is missing: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" files)
# The prefix is where the install put the programs' folder.
set(prefix)
foreach(file IN LISTS files)
  if(file MATCHES "^(.*)/${BINDIR}/korvelcon$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(prefix STREQUAL "")
  message(FATAL_ERROR "${MANIFEST} lists no ${BINDIR}/korvelcon: not an install of Korvel")
endif()
set(kept "${prefix}" "${prefix}/${BINDIR}" "${prefix}/${DATADIR}" "${prefix}/${MANDIR}")

set(folders)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  # Every folder between the file and the prefix.
  string(FIND "${folder}/" "${prefix}/" at)
  while(at EQUAL 0 AND NOT folder IN_LIST kept)
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
    string(FIND "${folder}/" "${prefix}/" at)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first: a longer path is never a parent of a shorter one.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND left STREQUAL "")
    message(STATUS "Removing ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
