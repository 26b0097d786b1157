#!/bin/bash
# The Windows desktop game under Wine in a real window on a virtual X
# server: start it as a player would (its files in %APPDATA%\veldoria),
# answer the title's questions with synthetic key presses, compare the
# window's pictures with the Windows headless runner's screenshots of the
# same moments, close the window with Alt+F4 and replay the recording it
# wrote.
#
#   wine_smoke.sh VELDORIA.EXE HEADLESS.EXE SOURCE_DIR WINE_RUN PREFIX
#
# PREFIX is the Wine prefix the game runs in: made on first use while the
# virtual display is up (a prefix first started without a display cannot
# open windows later).  When the pictures lie beside VELDORIA.EXE, as in the
# ZIP and the installer, the game must take them from there.  Exit 0 passed,
# 1 failed, 77 skipped; bounded to about 150 seconds whatever happens.
set -u
source "$(dirname "$0")/window_lib.sh"
under_xvfb 150 "$@"
needs xdotool convert cmp

game=$1
headless=$2
source_dir=$3
wine_run=$4
prefix=$5
runner=("$wine_run" "$headless")
start_work out.txt
more_cleanup() { VELDORIA_WINEPREFIX=$prefix WINEPREFIX=$prefix wineserver -k 2> /dev/null; }

[ -f "$source_dir/assets/VELDOR2.OVL" ] || { echo "SKIP: no pictures"; exit 77; }
mkdir -p "$work/headless"
# The game keeps its files where a player's game does: %APPDATA%\veldoria.
appdata=$prefix/drive_c/users/$(id -un)/AppData/Roaming/veldoria
cp "$source_dir"/assets/VELDOR?.OVL "$work/headless/"

# Press F12 and set shot to the new screenshot (the game prints its Windows
# path; the file is in the game's directory).
screenshot() {
    press_for_line F12 "$work/out.txt" 'Screenshot saved to ' || fail "no screenshot after F12"
    shot=$appdata/${line##*[\\/]}
}

expected level "# the level question"
expected armies "key ?"
expected first "key ?" "key 3"

# A game that comes with its pictures beside it runs from a copy whose
# farewell picture (not shown here) carries a mark, so a copy taken from
# anywhere else shows.
beside=
if [ -f "$(dirname "$game")/VELDOR2.OVL" ]; then
    mkdir -p "$work/program"
    cp "$game" "$(dirname "$game")"/VELDOR?.OVL "$work/program/"
    printf 'beside the game' >> "$work/program/VELDOR3.OVL"
    game=$work/program/$(basename "$game")
    beside=1
fi

# The game's own prefix, booted with the display up, then the game.
VELDORIA_WINEPREFIX=$prefix "$wine_run" cmd /c exit 0 || fail "no Wine prefix"
rm -rf "$appdata"
SDL_AUDIODRIVER=dummy VELDORIA_WINEPREFIX=$prefix \
    "$wine_run" "$game" --record "$work/game.rec" > "$work/out.txt" 2>&1 &
pid=$!
find_window 60
echo "ok: the game opens its window under Wine"
[ -d "$appdata" ] || fail "no %APPDATA%\\veldoria"
echo "ok: the game's files go to %APPDATA%\\veldoria"

if [ -n "$beside" ]; then
    for f in VELDOR1.OVL VELDOR2.OVL VELDOR3.OVL; do
        cmp -s "$appdata/$f" "$work/program/$f" || fail "$f was not copied from beside the game"
    done
    echo "ok: the pictures beside the game are installed on first start"
fi

wait_for "$work/level.png" "the level question, pixel for pixel"
xdotool key question
wait_for "$work/armies.png" "\"?\" taken; the army question, pixel for pixel"
xdotool key 3
# The deal depends on the time of day; the message area does not.
wait_for "$work/first.png" "the first-player prompt's message area" 157x50+301+17

# Alt+F4 closes the window: the game ends cleanly and writes its recording
# (a signal would kill it under Wine before it could).
xdotool key --window "$wid" alt+F4
# Wine's own process now and then dies of SIGSEGV (139) in its teardown,
# after the game has ended and said so (about one run in ten on a loaded
# machine).  A fault in the game would be a Windows exception, which Wine
# reports in the game's output ("Unhandled exception", "Unhandled page
# fault"); and the recording, checked below, shows the game ended whole.
wait_exit 10 "Alt+F4" 139
if [ "$status" = 139 ]; then
    grep -q '^Recording saved to ' "$work/out.txt" ||
        fail "Wine's process died of SIGSEGV before the game had ended"
    grep -q 'Unhandled' "$work/out.txt" && fail "the game faulted as it ended"
    echo "info: Wine's process died of SIGSEGV after the game had ended and saved its recording"
fi
echo "ok: Alt+F4 ends the game"

[ -f "$work/game.rec" ] || fail "no recording written"
replays_to "$work/game.rec" headless "$shot" "the recording"
echo "ok: the recording replays to the same screen"
echo "PASS"
