#!/usr/bin/env bash
# Builds the Windows packages: cross-compiles the libraries (once) and the
# game for 64-bit Windows, then makes a ZIP and a 64-bit NSIS installer and
# prints their paths.
#
#   scripts/package-windows.sh [BUILD_DIR [CMAKE_ARG...]]
#
# BUILD_DIR defaults to build-windows; further arguments go to the configure
# step (-DVELDORIA_TESTS=OFF builds only what the packages hold).
# Needs the `windows` group of scripts/install-deps.sh.  The tests are built
# too; run them under Wine with `ctest --test-dir BUILD_DIR`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
shift $(($# > 0 ? 1 : 0))
jobs=${VELDORIA_JOBS:-$(nproc)}
deps=build-windows-deps
# Reproducible: two builds of one commit give the same packages.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2> /dev/null || true)}
[ -n "$SOURCE_DATE_EPOCH" ] || unset SOURCE_DATE_EPOCH

bash scripts/windows-deps.sh "$deps" >&2
cmake --preset windows -B "$build" "$@" >&2
cmake --build "$build" -j"$jobs" >&2
(cd "$build" && cpack -C Release >&2)
version=$(sed -n 's/^project(veldoria VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for package in "$build/veldoria-$version-win64.zip" "$build/veldoria-$version-win64.exe"; do
    [ -f "$package" ] || { echo "package-windows.sh: $package was not made" >&2; exit 1; }
    realpath "$package"
done
