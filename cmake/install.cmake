# Install layout (GNUInstallDirs: bin/ and share/man/man1/ under the
# prefix): the tool, the conf viewer and the dry run, each with its man
# page. release/run builds the release archives and the Debian
# packages from this layout.
include(GNUInstallDirs)

install(TARGETS vantoris vantoris-show vantoris-plan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/vantoris.1 ${PROJECT_SOURCE_DIR}/doc/vantoris-show.1
              ${PROJECT_SOURCE_DIR}/doc/vantoris-plan.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
