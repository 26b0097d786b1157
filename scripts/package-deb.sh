#!/usr/bin/env bash
# Builds the Debian package from a release build (no tests, no benchmarks)
# and prints its path.
#
#   scripts/package-deb.sh [BUILD_DIR]     (default: build-deb)
#
# Needs the packages of `scripts/install-deps.sh package`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
jobs=${VELDORIA_JOBS:-$(nproc)}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVELDORIA_TESTS=OFF -DVELDORIA_BENCH=OFF -DVELDORIA_WERROR=ON > "$build.configure.log"
cmake --build "$build" -j"$jobs" > "$build.build.log"
rm -f "$build"/veldoria_*.deb
(cd "$build" && cpack -G DEB > cpack.log)
package=$(ls "$build"/veldoria_*.deb)
echo "$(cd "$(dirname "$package")" && pwd)/$(basename "$package")"
