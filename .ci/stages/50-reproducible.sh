#!/usr/bin/env bash
# Reproducible packages: the Debian package, the web page and the Windows
# ZIP and installer, built a second time from the same commit in another
# folder, are the same bytes as the first time.  SOURCE_DATE_EPOCH is the
# commit's time, as the package scripts set it.  Runs after the stages that
# build the packages (their builds are reused when they are there).
set -euo pipefail
cd "$(dirname "$0")/../.."
export VELDORIA_JOBS=${VELDORIA_JOBS:-$(nproc)}
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
fail() { echo "FAIL: $*" >&2; exit 1; }

# same FIRST SECOND WHAT: the two files or folders hold the same bytes.
same() {
    if [ -d "$1" ]; then
        diff -r "$1" "$2" > /dev/null || fail "$3 differs: $(diff -rq "$1" "$2" | head -5)"
    else
        cmp -s "$1" "$2" || fail "$3 differs between two builds"
    fi
    echo "ok: $3 is the same bytes twice"
}

# The Debian package, in build-deb and in a fresh folder.
first=$(bash scripts/package-deb.sh build-deb)
rm -rf build-deb-again
again=$(bash scripts/package-deb.sh build-deb-again)
same "$first" "$again" "the Debian package $(basename "$first")"

# The web page: built, kept aside, then built again from nothing in the
# same folder (scripts/web.sh builds in build-web).
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} bash scripts/web.sh --build-only > /dev/null
rm -rf build-web-first && mv build-web build-web-first
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} bash scripts/web.sh --build-only > /dev/null
same build-web-first/web build-web/web "the web page (build-web/web)"
rm -rf build-web-first

# The Windows packages, in build-windows and in a fresh folder.
mapfile -t first < <(bash scripts/package-windows.sh build-windows)
rm -rf build-windows-again
# The second build leaves the tests out: the packages hold none of them.
mapfile -t again < <(bash scripts/package-windows.sh build-windows-again -DVELDORIA_TESTS=OFF)
same "${first[0]}" "${again[0]}" "the Windows ZIP $(basename "${first[0]}")"
same "${first[1]}" "${again[1]}" "the Windows installer $(basename "${first[1]}")"
