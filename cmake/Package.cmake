# Installing and packaging the game: `cmake --install` puts the executable in bin/ and the assets
# in share/boxing/, where the executable looks for them beside its own bin/ folder (see
# platform/core/Assets.h); `cpack -G DEB` in a build folder makes the Debian package of the same
# tree under /usr. Fonts come from the system's DejaVu, which the package depends on.
include(GNUInstallDirs)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/boxing)

set(BOXING_PACKAGE_CONTACT "Boxing developers <boxing@example.com>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME boxing)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A round-based boxing game against a computer opponent")
set(CPACK_PACKAGE_CONTACT "${BOXING_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the executable links, found by dpkg-shlibdeps, and the font it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The agreement's link opens in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
