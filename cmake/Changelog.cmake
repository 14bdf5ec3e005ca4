# SPDX-License-Identifier: MIT
# The newest entry of debian/changelog, the one changelog of this native
# package: the release's version, the project's and the package's, and its
# date for software centres (KORVEL_RELEASE_VERSION, KORVEL_RELEASE_DATE), and
# its time as seconds since 1970 (KORVEL_SOURCE_DATE_EPOCH), the time stamp of
# everything the build and the package write, as Debian's tools take it.
# Read before project(), which takes the version from here.
get_filename_component(KORVEL_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KORVEL_CHANGELOG})
file(STRINGS ${KORVEL_CHANGELOG} korvel_changelog_lines)
list(GET korvel_changelog_lines 0 korvel_release_line)
list(FILTER korvel_changelog_lines INCLUDE REGEX "^ -- ")
list(GET korvel_changelog_lines 0 korvel_release_trailer)
if(NOT korvel_release_line MATCHES "^korvel \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not begin with an entry for korvel")
endif()
set(KORVEL_RELEASE_VERSION ${CMAKE_MATCH_1})
# project() takes up to four numbers and nothing else; a version it would
# refuse is refused here, where the reader learns which file to mend.
if(NOT KORVEL_RELEASE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
  message(FATAL_ERROR "debian/changelog's newest version '${KORVEL_RELEASE_VERSION}' is not "
                      "up to four numbers with dots between them")
endif()
if(NOT korvel_release_trailer MATCHES
   ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
  message(FATAL_ERROR "debian/changelog's newest entry has no date")
endif()
set(korvel_year ${CMAKE_MATCH_3})
set(korvel_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND korvel_months ${CMAKE_MATCH_2} korvel_month)
if(korvel_month LESS 0)
  message(FATAL_ERROR "debian/changelog's newest entry has no month '${CMAKE_MATCH_2}'")
endif()
math(EXPR korvel_month "${korvel_month} + 1")
math(EXPR korvel_day "${CMAKE_MATCH_1}")
# The entry's time in seconds since 1970: the days before it are counted
# from 1 March of year 0, so that a leap day ends its year.
math(EXPR korvel_y "${korvel_year} - (14 - ${korvel_month}) / 12")
math(EXPR korvel_days "${korvel_y} * 365 + ${korvel_y} / 4 - ${korvel_y} / 100 + ${korvel_y} / 400
                       + (153 * ((${korvel_month} + 9) % 12) + 2) / 5 + ${korvel_day} - 1 - 719468")
math(EXPR korvel_zone "(1${CMAKE_MATCH_8} - 100) * 3600 + (1${CMAKE_MATCH_9} - 100) * 60")
math(EXPR KORVEL_SOURCE_DATE_EPOCH
     "${korvel_days} * 86400 + (1${CMAKE_MATCH_4} - 100) * 3600 + (1${CMAKE_MATCH_5} - 100) * 60
      + (1${CMAKE_MATCH_6} - 100) ${CMAKE_MATCH_7} -1 * ${korvel_zone}")
if(korvel_month LESS 10)
  set(korvel_month 0${korvel_month})
endif()
if(korvel_day LESS 10)
  set(korvel_day 0${korvel_day})
endif()
set(KORVEL_RELEASE_DATE ${korvel_year}-${korvel_month}-${korvel_day})
