#!/usr/bin/env bash
# Builds the Debian package from a release build (no tests, no benchmarks,
# programs in /usr/games) and prints its path.
#
#   scripts/package-deb.sh [BUILD_DIR]     (default: build-deb)
#
# Needs the packages of `scripts/install-deps.sh package`.  The build's logs
# stay in BUILD_DIR; the one of a failing step is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
jobs=${VELDORIA_JOBS:-$(nproc)}
mkdir -p "$build"
# Reproducible: two builds of one commit give the same package.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2> /dev/null || true)}
[ -n "$SOURCE_DATE_EPOCH" ] || unset SOURCE_DATE_EPOCH

# step LOG COMMAND...: run quietly into BUILD_DIR/LOG, show the log on failure.
step() {
    local log=$build/$1
    shift
    "$@" > "$log" 2>&1 || { cat "$log" >&2; echo "package-deb.sh: failed: $*" >&2; exit 1; }
}

# Debian's build flags, with every hardening option (fortified functions,
# stack protector, read-only relocations bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
# The build folder's name stays out of the programs (their build id hashes
# the debug information, which names it), so any folder gives the same bytes.
CXXFLAGS="$CXXFLAGS -ffile-prefix-map=$(cd "$build" && pwd)=build"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS

step configure.log cmake --preset deb -B "$build"
step build.log cmake --build "$build" -j"$jobs"
rm -f "$build"/veldoria_*.deb
step cpack.log cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build"
packages=("$build"/veldoria_*.deb)
[ "${#packages[@]}" -eq 1 ] && [ -f "${packages[0]}" ] ||
    { echo "package-deb.sh: cpack made no single veldoria_*.deb" >&2; exit 1; }
echo "$(cd "$build" && pwd)/$(basename "${packages[0]}")"
