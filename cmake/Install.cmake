# Install rules, the desktop entry, manual pages and the Debian package.
include(GNUInstallDirs)

# Manual pages are installed compressed, as Debian keeps them.
find_program(GZIP gzip REQUIRED)
function(korvel_manual_page page)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/${page})
  set(packed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP} -9nc ${source} > ${packed}
    DEPENDS ${source}
    VERBATIM)
  string(REPLACE "." "_" name ${page})
  add_custom_target(manual_${name} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS korvelcon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
korvel_manual_page(korvelcon.1)

if(TARGET korvel)
  install(TARGETS korvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  korvel_manual_page(korvel.1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvel.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
if(TARGET korvel AND KORVEL_ICON_PNG)
  install(FILES ${KORVEL_ICON_PNG}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
          RENAME korvel.png)
endif()

set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "The Korvel team")
set(CPACK_PACKAGE_CONTACT "The Korvel team <korvel@localhost>")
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
# Beside the libraries: the face that draws the window's "MS Sans Serif".
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
