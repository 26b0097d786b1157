#!/bin/sh
# Run every fuzz executable of a build on a copy of its committed corpus
# (tests/fuzz/corpus/<name>/), so the committed corpus never changes.  As
# many run at once as there are cores (VELDORIA_JOBS, else nproc), and the
# whole run takes about SECONDS: each target runs SECONDS when all of them
# run at once, else an equal share of it, at least 10 s.  Fails when one
# crashed, leaked or timed out; the input that caused it is left in the work
# directory named in the message.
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
jobs=${VELDORIA_JOBS:-$(nproc 2> /dev/null || echo 1)}
reports=$(mktemp -d "${TMPDIR:-/tmp}/veldoria-fuzz-reports.XXXXXX")
trap 'rm -rf "$reports"' EXIT

# One target: its report in $reports/NAME, and $reports/NAME.failed when it
# found a fault.
fuzz() {  # EXE NAME
    work=$(mktemp -d "${TMPDIR:-/tmp}/veldoria-fuzz-$2.XXXXXX")
    mkdir "$work/corpus"
    if [ -d "$here/corpus/$2" ]; then
        cp -R "$here/corpus/$2/." "$work/corpus/"
    fi
    echo "== $2: $seconds s"
    if ! "$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" \
            > "$work/log" 2>&1; then
        tail -n 60 "$work/log"
        echo "FAILED: $2 (inputs and log kept in $work)"
        touch "$reports/$2.failed"
        return
    fi
    grep -E '^stat::number_of_executed_units' "$work/log" || true
    rm -rf "$work"
}

# Each target's share of the time: the targets run in rounds of $jobs.
targets=0
for exe in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$exe" ] && targets=$((targets + 1))
done
rounds=$(((targets + jobs - 1) / jobs))
[ "$rounds" -gt 0 ] && seconds=$((seconds / rounds))
[ "$seconds" -ge 10 ] || seconds=10

names=
running=0
for exe in "$build"/tests/fuzz/*_fuzz; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe" _fuzz)
    names="$names $name"
    fuzz "$exe" "$name" > "$reports/$name" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

if [ -z "$names" ]; then
    echo "no fuzz executables in $build/tests/fuzz (configure with -DVELDORIA_FUZZ=ON)" >&2
    exit 1
fi
failed=0
for name in $names; do
    if [ -e "$reports/$name.failed" ]; then
        cat "$reports/$name" >&2
        failed=1
    else
        cat "$reports/$name"
    fi
done
[ "$failed" = 0 ] || exit 1
echo "all fuzz targets ran clean"
