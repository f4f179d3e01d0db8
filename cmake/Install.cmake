# SPDX-License-Identifier: GPL-3.0-or-later
# What a Linux installation holds besides the two programs (their own install rules are beside their
# targets): the launcher entry, the icon, the AppStream data, the licence, the Debian changelog, the
# lintian overrides and the two programs' manual pages.
# CPack then turns that installation into a Debian package: `cpack -G DEB` in the build folder.
# The Windows build has no use for any of this.
if(NOT UNIX OR APPLE)
    return()
endif()

include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/data/hangarix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/hangarix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/hangarix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Named after the package, as Debian keeps documentation (CMAKE_INSTALL_DOCDIR would say "Hangarix").
install(FILES ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hangarix)
# The same as a web page, which the About page links to (made by cmake/ReadmeHtml.cmake).
if(HX_README_HTML)
    install(FILES ${HX_README_HTML} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hangarix)
endif()
# The licence in Debian's machine-readable form, which points at the GPL's text in common-licenses.
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hangarix)

# Manual pages are installed compressed; -n leaves the name and time out of the archive, so the same
# page always gives the same bytes.
find_program(HX_GZIP gzip REQUIRED)
set(HX_MANPAGES)
foreach(HX_PROGRAM hangarix hangarix-cli)
    set(HX_PAGE ${CMAKE_CURRENT_BINARY_DIR}/man/${HX_PROGRAM}.1)
    add_custom_command(
        OUTPUT ${HX_PAGE}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/${HX_PROGRAM}.1 ${HX_PAGE}
        COMMAND ${HX_GZIP} -9nf ${HX_PAGE}
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/${HX_PROGRAM}.1
        COMMENT "Compressing the manual page of ${HX_PROGRAM}"
        VERBATIM)
    list(APPEND HX_MANPAGES ${HX_PAGE}.gz)
endforeach()
add_custom_target(hangarix_manpages ALL DEPENDS ${HX_MANPAGES})
install(FILES ${HX_MANPAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's maintainer, named once for the control file and the changelog. Hangarix has no mail
# address, so there is none to give (data/lintian-overrides says so to lintian).
set(HX_MAINTAINER "Hangarix developers")

# The Debian changelog, written at every build (cmake/DebianChangelog.cmake) so that its date follows
# the last commit.
set(HX_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
add_custom_target(hangarix_changelog ALL
    COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DMAINTAINER=${HX_MAINTAINER}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${HX_CHANGELOG} -DGZIP=${HX_GZIP}
            -P ${CMAKE_CURRENT_LIST_DIR}/DebianChangelog.cmake
    BYPRODUCTS ${HX_CHANGELOG}.gz
    COMMENT "Writing the Debian changelog"
    VERBATIM)
install(FILES ${HX_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/hangarix)
# What lintian is told to accept in this package, each with its reason beside it.
install(FILES ${PROJECT_SOURCE_DIR}/data/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME hangarix)

# The Debian package. Its library dependencies are read from the programs by dpkg-shlibdeps; Qt's X11
# platform plugin is loaded at run time, where that cannot see it, and without it the window cannot open.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hangarix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hangarix developers")
set(CPACK_PACKAGE_CONTACT ${HX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "add-on aircraft fleet manager for Flight Simulator 2000, 2002 and 2004")
# The long description as dpkg shows it: lines of at most 80 columns, as Debian's tools expect.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Hangarix is a desktop utility for pilots of the older Microsoft Flight"
    "Simulator releases (FS2000, FS2002 and FS2004) who keep large fleets of"
    "add-on aircraft. It works directly on the simulator's folders: it lists the"
    "fleet, disables and re-enables aircraft and variations, edits names and"
    "folder names, cleans up unused gauge files and keeps numbered backups of"
    "every aircraft.cfg it changes."
    ""
    "On Linux it finds a simulator installed under Wine through the Wine prefix."
    "The console program hangarix-cli lists the fleet for scripts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HX_MAINTAINER})
# Hangarix manages a simulator's files but is no game itself: a package in "games" would have to install
# its programs into /usr/games, and these belong in /usr/bin beside the other file tools.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
