include(GNUInstallDirs)

# The program looks for its help beside its own file, so the two share a folder, and what goes on
# the path is a link.
set(programFolder ${CMAKE_INSTALL_LIBEXECDIR}/nuvel)
install(TARGETS nuvel DESTINATION ${programFolder})
install(FILES ${PROJECT_BINARY_DIR}/nuvel.hlp DESTINATION ${programFolder})

file(RELATIVE_PATH linkTarget ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/nuvel/nuvel)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/link)
file(CREATE_LINK ${linkTarget} ${PROJECT_BINARY_DIR}/link/nuvel SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/link/nuvel TYPE BIN)

install(FILES resources/nuvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/pictures/nuvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
