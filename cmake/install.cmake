# Install layout (GNUInstallDirs: bin/ and share/man/man1/ under the
# prefix): the tool and the conf viewer, each with its man page. release/run builds the release archives and the Debian
# packages from this layout.
include(GNUInstallDirs)

install(TARGETS vantoris vantoris-show RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/vantoris.1 ${PROJECT_SOURCE_DIR}/doc/vantoris-show.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
