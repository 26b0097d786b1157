#!/usr/bin/env bash
# Installs, from Debian 12's packages, what Veldoria needs.
#
#   scripts/install-deps.sh            build, play and test the game, and check its format
#   scripts/install-deps.sh GROUP...   also the packages of each GROUP:
#       web       the web page (emscripten, esbuild, chromium, node for its tests)
#       windows   the Windows build (mingw-w64, wine, NSIS)
#       package   the Debian package and its checks
#       all       every group
#
# Runs apt-get directly as root, and through sudo otherwise.  (The
# JavaScript's formatter and linter come from npm, as tools/jsformat's lock
# file pins them: scripts/format.sh installs them there at its first run.)
set -euo pipefail
cd "$(dirname "$0")/.."

core=(g++ cmake make pkg-config clang-format
      libsdl2-dev libx11-dev libpng-dev libfreetype-dev zlib1g-dev
      libgtest-dev libgmock-dev libbenchmark-dev
      fonts-pc netpbm
      clang libclang-rt-14-dev
      xvfb xauth xdotool imagemagick
      nodejs)
web=(emscripten esbuild chromium)  # and puppeteer-core from npm, pinned in tests/web (.ci/stages/20-web.sh)
# The Windows build: the -posix mingw-w64 compilers, zlib for mingw, the
# sources of GoogleTest, dpkg-dev to unpack Debian's SDL2 and libpng sources,
# Wine (with the X libraries its window driver loads), NSIS and unzip.
windows=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
         libz-mingw-w64-dev googletest dpkg-dev
         wine wine64 libgl1 libxcursor1 libxi6 libxrandr2 libxrender1 libxinerama1
         libxcomposite1 libxfixes3
         nsis unzip)
package=(dpkg-dev appstream desktop-file-utils groff-base)

packages=("${core[@]}")
# npm comes with a node that is not Debian's (which conflicts with Debian's
# npm); Debian's node needs Debian's npm.
command -v npm >/dev/null 2>&1 || packages+=(npm)
for group in "$@"; do
    case "$group" in
        web) packages+=("${web[@]}") ;;
        windows) packages+=("${windows[@]}") ;;
        package) packages+=("${package[@]}") ;;
        all) packages+=("${web[@]}" "${windows[@]}" "${package[@]}") ;;
        *) echo "install-deps.sh: unknown group '$group' (web, windows, package, all)" >&2; exit 2 ;;
    esac
done

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps.sh: installing packages needs root: run this as root, or install sudo" >&2
    exit 1
fi

"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${packages[@]}"
