# Installation and the Debian package. The program lies in bin/, its own libraries in a folder of
# their own under the library folder (found through the program's run path, relative to it), and the
# delivered files in share/kalmora72, which the program finds from its own location.
include(GNUInstallDirs)

set(KALMORA_LIBDIR ${CMAKE_INSTALL_LIBDIR}/kalmora72)
file(RELATIVE_PATH KALMORA_BIN_TO_LIB /bin /${KALMORA_LIBDIR})

set_target_properties(Kalmora72 PROPERTIES INSTALL_RPATH "$ORIGIN/${KALMORA_BIN_TO_LIB}")
install(TARGETS Kalmora72 RUNTIME DESTINATION bin)

# The libraries that this build has; the import assistant's only once its target exists.
set(KALMORA_INSTALLED_LIBRARIES)
foreach(lib OVXKalmoDB72 kalmora_core OVXKalmoImpKlasAss72)
  if(TARGET ${lib})
    set_target_properties(${lib} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${lib} LIBRARY DESTINATION ${KALMORA_LIBDIR} RUNTIME DESTINATION bin)
    list(APPEND KALMORA_INSTALLED_LIBRARIES ${lib})
  endif()
endforeach()

# "cpack -G DEB" in the build folder. The dependencies are the run-time packages of what
# packages.txt builds with.
set(CPACK_PACKAGE_NAME kalmora72)
set(CPACK_PACKAGE_VENDOR "Orvandis")
# The Debian maintainer field: a name and an address in angle brackets, as Debian wants it.
set(CPACK_PACKAGE_CONTACT "Kalmora-Team <kalmora@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Grundschulzeugnisse schreiben und drucken")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalmora ist ein Programm, in dem Klassenlehrerinnen und Klassenlehrer der Grundschule die Zeugnisse ihrer Schülerinnen und Schüler schreiben, verwalten und drucken.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6, libqt6gui6, libqt6widgets6, libqt6xml6, libqt6printsupport6, qt6-qpa-plugins, qt6-translations-l10n, libsqlite3-0, libsodium23, libhunspell-1.7-0, hunspell-de-de, libhyphen0, hyphen-de, fonts-liberation2, xdg-utils")
include(CPack)
