# Installs the game the Debian way (bin/, share/kestrune, the desktop menu) and packs it as a .deb.
include(GNUInstallDirs)

install(TARGETS kestrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The assets sit at <prefix>/share/kestrune, which the binary finds from its own folder.
# The whole folder goes, so a new kind of asset cannot be left out of the package.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrune PATTERN kestrune.desktop EXCLUDE)
install(FILES assets/kestrune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is painted in code; the build writes it so the installed one matches the window's.
set(KR_ICON ${CMAKE_BINARY_DIR}/icon/kestrune.png)
add_custom_command(OUTPUT ${KR_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
  COMMAND make_icon ${KR_ICON} 256
  DEPENDS make_icon
  COMMENT "Painting the desktop icon")
add_custom_target(kr_icon ALL DEPENDS ${KR_ICON})
install(FILES ${KR_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Kestrune developers <kestrune@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mini golf through the furnished rooms of a house")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links are found by dpkg-shlibdeps, so the package pulls in SDL,
# Bullet, SQLite and the rest on a clean machine.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# GL drivers for the window and offscreen drawing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl1, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
