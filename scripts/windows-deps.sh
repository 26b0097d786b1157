#!/usr/bin/env bash
# Cross-builds, for 64-bit Windows, the libraries the Windows build links
# statically: SDL2 and libpng from Debian 12's own source packages, and
# GoogleTest from the sources of Debian's googletest package.  zlib comes
# ready-made from libz-mingw-w64-dev.
#
#   scripts/windows-deps.sh [DIR]     (DIR defaults to build-windows-deps)
#
# Everything lands under DIR: a private apt directory that knows only
# bookworm's deb-src entry (the system's apt sources are never touched), the
# unpacked sources, the build trees and the prefix DIR/prefix that the
# toolchain file looks in.  A library already in the prefix is not built again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=$(realpath -m "${1:-build-windows-deps}")
jobs=${VELDORIA_JOBS:-$(nproc)}
prefix=$dir/prefix
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
mingw=x86_64-w64-mingw32
mkdir -p "$dir/src" "$prefix"

# Debian's source packages, fetched through a private apt configuration.
fetch_sources() {
    local apt=$dir/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/etc/sources.list.d" \
        "$apt/etc/preferences.d"
    cat > "$apt/etc/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
    local options=(-o "Dir::Etc::sourcelist=$apt/etc/sources.list"
                   -o "Dir::Etc::sourceparts=$apt/etc/sources.list.d"
                   -o "Dir::Etc::preferencesparts=$apt/etc/preferences.d"
                   -o "Dir::State::Lists=$apt/lists"
                   -o "Dir::Cache=$apt/cache"
                   -o "APT::Sandbox::User=root"
                   -o "Debug::NoLocking=1")
    logged apt-update apt-get "${options[@]}" -q update
    (cd "$dir/src" && logged apt-source apt-get "${options[@]}" -q source libsdl2 libpng1.6)
}

# The one unpacked directory of a source package: src/NAME-VERSION.
source_dir() { find "$dir/src" -maxdepth 1 -type d -name "$1-*" | sort | tail -1; }

# Run a command with its output in DIR/NAME.log, shown only when it fails.
logged() {  # NAME COMMAND...
    local log=$dir/$1.log
    shift
    "$@" > "$log" 2>&1 || { tail -n 60 "$log" >&2; echo "windows-deps: failed, see $log" >&2; return 1; }
}

cross_cmake() {  # NAME SOURCE OPTIONS...
    local name=$1 source=$2
    shift 2
    logged "build-$name" cmake -S "$source" -B "$dir/build-$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELDORIA_WINDOWS_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    logged "build-$name" cmake --build "$dir/build-$name" -j"$jobs"
    logged "build-$name" cmake --install "$dir/build-$name"
}

# SDL2 with only what the game uses: window, renderer and events, audio for
# the speaker (and the dummy driver for tests), joysticks and game
# controllers, the folders (SDL_GetPrefPath) and the timers; no tests, no
# shared library, no ccache (nothing cached outside this directory).
build_sdl2() {
    cross_cmake sdl2 "$(source_dir libsdl2)" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
        -DSDL_VIDEO=ON -DSDL_EVENTS=ON -DSDL_AUDIO=ON -DSDL_JOYSTICK=ON -DSDL_HAPTIC=OFF \
        -DSDL_RENDER=ON -DSDL_TIMERS=ON -DSDL_THREADS=ON -DSDL_FILESYSTEM=ON -DSDL_LOADSO=ON \
        -DSDL_CPUINFO=ON -DSDL_ATOMIC=ON -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF \
        -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYAUDIO=ON -DSDL_CCACHE=OFF \
        -DSDL_INSTALL_TESTS=OFF
}

build_libpng() {
    cross_cmake libpng "$(source_dir libpng1.6)" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON
}

build_googletest() {
    cross_cmake googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# The licence notices of everything linked into the programs, where the
# Windows packages pick them up: prefix/share/licenses/NAME/.
install_notices() {
    local notices=$prefix/share/licenses
    mkdir -p "$notices/SDL2" "$notices/libpng" "$notices/zlib" "$notices/mingw-w64"
    cp "$(source_dir libsdl2)/LICENSE.txt" "$notices/SDL2/LICENSE.txt"
    cp "$(source_dir libpng1.6)/LICENSE" "$notices/libpng/LICENSE.txt"
    # zlib's licence is the opening comment of its own header.
    sed -n '1,/\*\//p' /usr/${mingw}/include/zlib.h | sed '1s|^/\* ||; $d' \
        > "$notices/zlib/LICENSE.txt"
    # The mingw-w64 runtime and winpthreads, linked into every program.
    cp /usr/share/doc/mingw-w64-common/copyright "$notices/mingw-w64/LICENSE.txt"
}

start=$SECONDS
if [ ! -f "$prefix/lib/libSDL2.a" ] || [ ! -f "$prefix/lib/libpng16.a" ]; then
    if [ -z "$(source_dir libsdl2)" ] || [ -z "$(source_dir libpng1.6)" ]; then
        echo "windows-deps: fetching the source packages of SDL2 and libpng"
        fetch_sources
    fi
fi
[ -f "$prefix/lib/libSDL2.a" ] || { echo "windows-deps: building SDL2"; build_sdl2; }
[ -f "$prefix/lib/libpng16.a" ] || { echo "windows-deps: building libpng"; build_libpng; }
[ -f "$prefix/lib/libgtest.a" ] || { echo "windows-deps: building GoogleTest"; build_googletest; }
install_notices
echo "windows-deps: libraries ready in $prefix ($((SECONDS - start)) s)"
