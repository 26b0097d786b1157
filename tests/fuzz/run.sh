#!/bin/sh
# Run every fuzz executable of a build for the given number of seconds on a
# copy of its committed corpus (tests/fuzz/corpus/<name>/), so the committed
# corpus never changes.  Fails on the first crash, leak or timeout; the input
# that caused it is left in the work directory named in the message.
#   tests/fuzz/run.sh BUILD_DIR SECONDS
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build=$1
seconds=$2
case $seconds in
    '' | *[!0-9]*) echo "SECONDS must be a whole number" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)

found=0
for exe in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$exe" ] || continue
    found=1
    name=$(basename "$exe" _fuzz)
    work=$(mktemp -d "${TMPDIR:-/tmp}/veldoria-fuzz-$name.XXXXXX")
    mkdir "$work/corpus"
    if [ -d "$here/corpus/$name" ]; then
        cp -R "$here/corpus/$name/." "$work/corpus/"
    fi
    echo "== $name: $seconds s"
    if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" \
            > "$work/log" 2>&1; then
        tail -n 60 "$work/log" >&2
        echo "FAILED: $name (inputs and log kept in $work)" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$work/log" || true
    rm -rf "$work"
done

if [ $found -eq 0 ]; then
    echo "no fuzz executables in $build/tests/fuzz (configure with -DVELDORIA_FUZZ=ON)" >&2
    exit 1
fi
echo "all fuzz targets ran clean"
