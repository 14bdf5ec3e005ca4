# SPDX-License-Identifier: MIT
# Install rules, the desktop entry, manual pages and the Debian package.
include(GNUInstallDirs)
# Folders made by an install are 0755 whatever the umask; files and programs
# get their modes from the install rules (0644, 0755).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KORVEL_SCREENSHOT_URL "https://korvel.example.org/docs/korvel.png" CACHE STRING
    "Where software centres find the screenshot docs/korvel.png")
set(korvel_docdir ${CMAKE_INSTALL_DATADIR}/doc/korvel)
set(korvel_generated ${CMAKE_BINARY_DIR}/packaging)

# Files are installed compressed, as Debian keeps them.
find_program(GZIP gzip REQUIRED)
function(korvel_gzip source packed destination)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${korvel_generated}
    COMMAND ${GZIP} -9nc ${source} > ${packed}
    DEPENDS ${source}
    VERBATIM)
  get_filename_component(name ${packed} NAME)
  string(MAKE_C_IDENTIFIER ${name} name)
  add_custom_target(packed_${name} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${destination})
endfunction()

function(korvel_manual_page page)
  korvel_gzip(${PROJECT_SOURCE_DIR}/docs/man/${page} ${korvel_generated}/${page}.gz
              ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# A stripping install (cpack, or cmake --install --strip) also drops the
# compiler's version notes, the .comment section, which strip keeps.
if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "objcopy is needed to install the programs")
endif()
function(korvel_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(
        COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()

korvel_install_program(korvelcon)
korvel_manual_page(korvelcon.1)

# The sample image, so that a package user has an image to try Korvelcon on.
install(FILES ${PROJECT_SOURCE_DIR}/samples/mbr.bin DESTINATION ${korvel_docdir}/examples)

# The changelog: one source in the repository, the Debian changelog of this
# native package (cmake/Changelog.cmake reads its newest entry).
korvel_gzip(${KORVEL_CHANGELOG} ${korvel_generated}/changelog.gz ${korvel_docdir})

# The copyright file in Debian's machine-readable format: the MIT licence of
# LICENSE for the whole project, and what is linked in from elsewhere.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${KORVEL_CHANGELOG}
             ${PROJECT_SOURCE_DIR}/docs/korvel.png)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE korvel_license)
string(FIND "${korvel_license}" "Permission is hereby granted" korvel_grant)
if(korvel_grant LESS 0)
  message(FATAL_ERROR "LICENSE does not hold the MIT licence's grant")
endif()
string(SUBSTRING "${korvel_license}" ${korvel_grant} -1 korvel_license)
string(STRIP "${korvel_license}" korvel_license)
string(REPLACE "\n\n" "\n.\n" korvel_license "${korvel_license}")
string(REPLACE "\n" "\n " KORVEL_LICENSE_TEXT " ${korvel_license}")
# Korvelcon calls nothing of the C++ run-time library, and so links none.
set(KORVEL_LINKED_LIBRARIES
"The C library and Qt are linked dynamically and come with their own
 packages.")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${korvel_generated}/copyright @ONLY)
install(FILES ${korvel_generated}/copyright DESTINATION ${korvel_docdir})

if(TARGET korvel)
  korvel_install_program(korvel)
  korvel_manual_page(korvel.1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.example.korvel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  # Software centres' entry, under the desktop entry's id; the screenshot's
  # size is read from the picture itself.
  file(READ ${PROJECT_SOURCE_DIR}/docs/korvel.png korvel_png_size OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${korvel_png_size} 0 8 korvel_png_width)
  string(SUBSTRING ${korvel_png_size} 8 8 korvel_png_height)
  math(EXPR KORVEL_SCREENSHOT_WIDTH "0x${korvel_png_width}")
  math(EXPR KORVEL_SCREENSHOT_HEIGHT "0x${korvel_png_height}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/org.example.korvel.metainfo.xml.in
                 ${korvel_generated}/org.example.korvel.metainfo.xml @ONLY)
  install(FILES ${korvel_generated}/org.example.korvel.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
if(TARGET korvel_icons)
  # The icon at every size it is made in (viewer/), as the icon theme lays them out.
  get_target_property(korvel_icon_folder korvel_icons KORVEL_ICON_FOLDER)
  install(DIRECTORY ${korvel_icon_folder}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# `cmake --build build --target uninstall` removes what the last install from
# this build wrote, and the folders that it made and leaves empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DBINDIR=${CMAKE_INSTALL_BINDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR}
          -DMANDIR=${CMAKE_INSTALL_MANDIR} -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)

set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "the Korvel developers")
set(CPACK_PACKAGE_CONTACT "${KORVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show the partition table of a master boot record image")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Korvel reads a 512-byte copy of a PC disk's master boot record (mbr.bin)
and shows what it says about the disk's four partitions: a console report
with a hexadecimal dump of the sector and a decoded table of the entries
(korvelcon), and a window with a grid of the decoded entries and the
loader bytes as text (korvel). Neither program writes to a disk.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET korvel)
  # Korvel's window shows the Windows faces of its form in Liberation Sans,
  # a face of the same metrics.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
  # Native on a Wayland desktop, where Qt warns at each start without it (README).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The same package from every build: every time stamp in it is the newest
# changelog entry's, unless the caller sets SOURCE_DATE_EPOCH, and its
# archive members' modes do not follow the umask.
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake.in
               ${korvel_generated}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${korvel_generated}/CPackProjectConfig.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebMemberModes.cmake)
include(CPack)
