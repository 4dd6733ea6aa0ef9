# The Debian package, built by CPack from the install rules: `cpack -G DEB` in a build configured
# with CMAKE_INSTALL_PREFIX=/usr (scripts/package does both).

# Debian wants the manual page and the changelog compressed, reproducibly.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(LISTWEAVE_COMPRESSED_DOCS)
# The manual page in English is the default one; the Chinese one is found under zh_CN.
foreach(doc resources/man/en/listweave.1 resources/man/listweave.1 packaging/changelog)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz)
    get_filename_component(folder ${compressed} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${GZIP_EXECUTABLE} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/${doc} > ${compressed}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${doc}
        VERBATIM)
    list(APPEND LISTWEAVE_COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${LISTWEAVE_COMPRESSED_DOCS})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/resources/man/en/listweave.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/resources/man/listweave.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME listweave)
set(CPACK_PACKAGE_VENDOR "Listweave developers")
set(CPACK_PACKAGE_CONTACT "Listweave developers <lw@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gathers files from many folders into one HTML page of links")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/listweave)
# The summary above is the synopsis; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Listweave walks drives, folders and files, gathers the chosen files into one
list and writes one HTML page: a centred title and a bordered table whose
cells link to those files, with the title, column count, colours and fonts
the user sets. Files can also be dropped from a file manager or named on the
command line, and a page can be written without a window. The program
speaks Simplified Chinese, the language it was designed in, or English,
as the locale says.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the binary itself; what it loads or starts at run time does not show
# there: Qt's window-system plugins, Qt's Chinese texts, the fonts that stand in for the design's
# faces, and xdg-open for the browser and the mail program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-arphic-ukai, fonts-arphic-uming, fonts-wqy-zenhei, xdg-utils")
# The desktop's thumbnailers, which the modern page runs for videos and documents, run in a
# sandbox where bwrap is installed, and without one otherwise.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bubblewrap")
include(CPack)
