#!/bin/bash
# Runs a Windows program under Wine in the build's own Wine prefix, never in
# ~/.wine: VELDORIA_WINEPREFIX, else build-windows-deps/wine in the source
# tree.  The prefix is made (wineboot) on first use, once, even when many
# tests start at the same moment.  Wine's own diagnostics are off.  A
# program's output to a pipe comes through files (see below).
#
#   wine-run.sh PROGRAM.exe ARGS...
set -eu
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${VELDORIA_WINEPREFIX:-$here/../../build-windows-deps/wine}
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=d;mshtml=d}
wine=$(command -v wine) || { echo "wine-run.sh: no wine" >&2; exit 127; }
if [ ! -f "$WINEPREFIX/.veldoria-booted" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.veldoria-booted" ]; then
            "$wine" wineboot --init > /dev/null 2>&1 || true
            wineserver -w 2> /dev/null || true
            [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-run.sh: wineboot failed" >&2; exit 1; }
            touch "$WINEPREFIX/.veldoria-booted"
        fi
    ) 9> "$WINEPREFIX.lock"
fi
# A pipe handed to Wine is held open by the Wine processes the program
# starts (the wine server and its services) until they quit, seconds after
# the program has ended, and whoever reads the pipe (ctest, $(...)) waits
# that long at every call.  So a program whose output goes to a pipe writes
# into files instead, copied to the pipes once it has ended.
if [ -p /dev/stdout ] || [ -p /dev/stderr ]; then
    out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
    err=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
    child=
    trap '[ -n "$child" ] && kill "$child" 2> /dev/null; rm -f "$out" "$err"' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    "$wine" "$@" <&0 > "$out" 2> "$err" &
    child=$!
    status=0
    wait "$child" || status=$?
    child=
    cat "$out"
    cat "$err" >&2
    exit "$status"
fi
exec "$wine" "$@"
