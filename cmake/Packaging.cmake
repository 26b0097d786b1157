# The Debian package, made by CPack from the install rules:
#
#   cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
#     -DCMAKE_INSTALL_BINDIR=games -DVELDORIA_TESTS=OFF -DVELDORIA_BENCH=OFF \
#     -DVELDORIA_SOURCE_ASSETS=OFF
#   cmake --build build-deb && (cd build-deb && cpack -G DEB)
#
# scripts/package-deb.sh does exactly this.  Like every Debian game, the
# programs go to /usr/games (on every user's PATH; the pictures stay in
# /usr/share/veldoria, which the game finds from there as ../share/veldoria).  The package's dependencies come
# from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldoria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Veldoria developers")
# The project has no public address yet: a distributor names itself here.
set(CPACK_PACKAGE_CONTACT "The Veldoria developers <veldoria@localhost>" CACHE STRING
  "Maintainer named in the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based conquest game on the island of Veldoria")
set(CPACK_RESOURCE_FILE_LICENSE ${VELDORIA_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# Reproducible packages: with SOURCE_DATE_EPOCH set, the staged files take
# that time (scripts/package-deb.sh sets it from the commit).
set(CPACK_PRE_BUILD_SCRIPTS ${VELDORIA_SOURCE_DIR}/cmake/StampStagedFiles.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; CPack puts the summary line above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A game for one player: 43 cities in 8 regions, your Olympians against three
computer factions, the Calydonians, the Argonauts and the Titans. Take your
reinforcements, attack neighbouring cities in dice battles, move armies up
to the front, and hold all 43 cities to win. Now and then the island itself
strikes: rebellions, earthquakes, floods and good weather.

It is played with the keyboard, the mouse, a touch screen or a gamepad, on
the 640 x 350, 16-colour screen it was made for, in a window at its true
4:3 shape. veldoria-headless plays a recorded game again without a
window.")

include(CPack)
