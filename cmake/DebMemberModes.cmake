# SPDX-License-Identifier: MIT
# Run by cpack after it has made the Debian package (CPACK_POST_BUILD_SCRIPTS).
# CPack's Debian generator gives the package's three ar members
# (debian-binary, control.tar.gz, data.tar.gz) the modes of the files it has
# just written, which follow the umask: 0664 under umask 002. Each member's
# mode field is set to 0644 here, in place. The ar layout is checked first;
# a package that does not look as expected is left as it is, with a warning.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} size)
  file(READ ${package} magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(WARNING "${package} is not an ar archive; its members' modes are left as they are")
    continue()
  endif()
  # Each member: a 60-byte header (name 16, time 12, owner 6, group 6,
  # mode 8, size 10, "`\n"), then its bytes, padded to an even length.
  set(offset 8)
  set(fields)
  while(offset LESS size)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(LENGTH "${header}" length)
    if(length EQUAL 60)
      string(SUBSTRING "${header}" 40 8 mode)
      string(SUBSTRING "${header}" 48 12 tail)
    endif()
    if(NOT length EQUAL 60 OR NOT mode MATCHES "^100[0-7][0-7][0-7]  $"
       OR NOT tail MATCHES "^([0-9]+) *`\n$")
      message(WARNING "${package} holds an ar member header of another form at ${offset}; "
                      "its members' modes are left as they are")
      set(fields)
      break()
    endif()
    math(EXPR field "${offset} + 40")
    list(APPEND fields ${field})
    math(EXPR offset "${offset} + 60 + ${CMAKE_MATCH_1} + ${CMAKE_MATCH_1} % 2")
  endwhile()
  foreach(field IN LISTS fields)
    execute_process(
      COMMAND printf "100644  "
      COMMAND dd of=${package} bs=1 seek=${field} conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endforeach()
