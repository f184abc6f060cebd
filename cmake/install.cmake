# Install layout (GNUInstallDirs: bin/ and share/man/man1/ under the
# prefix) and, for the native build, a Debian package of it.
include(GNUInstallDirs)

install(TARGETS vantoris RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/vantoris.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# dpkg-shlibdeps can read only this machine's own binaries, so a cross
# build installs but is not packaged.
if(NOT CMAKE_CROSSCOMPILING)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME vantoris)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "VANTORIS")
  set(CPACK_PACKAGE_CONTACT "VANTORIS maintainers <vantoris@example.invalid>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "adds new confs to a DOS-era host application's conf files")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
         "Copies a template conf of the host application's conf data file and\n"
         "conf extension file into a run of new confs, one per line of a conf\n"
         "list, and edits both binary files in place without locking them.")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
endif()
