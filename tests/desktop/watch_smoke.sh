#!/bin/bash
# Watching a recording in the real window under a virtual X server: a golden
# game played at once to its end shows the game's last picture, which F12
# saves exactly as the headless runner's screenshot of the same script; a
# full-screen key (Alt+keypad Enter) switches full screen and back; a
# key then opens the chronicle, a picture of its own that F12 saves as a
# chart; Esc ends the watch, and the player's directory holds no saved game
# or score.  A damaged recording is refused with a message.
#
#   watch_smoke.sh VELDORIA HEADLESS SOURCE_DIR
#
# Exit 0 passed, 1 failed, 77 skipped.  Bounded to about 100 seconds.
set -u
source "$(dirname "$0")/window_lib.sh"
under_xvfb 100 "$@"
needs xdotool convert cmp

game=$1
headless=$2
source_dir=$3
golden=$source_dir/tests/replay/golden/won-level1.script
[ -f "$source_dir/assets/VELDOR2.OVL" ] || { echo "SKIP: no pictures"; exit 77; }
start_work out.txt

# The headless runner's last picture of the golden game.
mkdir -p "$work/headless" "$work/D"
cp "$source_dir"/assets/VELDOR?.OVL "$work/headless/"
"$headless" --dir "$work/headless" --script "$golden" --screenshot "$work/expected.png" \
    > /dev/null || fail "headless run"

# A damaged recording never opens a window.
printf 'clock 09:15:00.00\nat 606332 kee 1\n' > "$work/damaged.script"
SDL_AUDIODRIVER=dummy "$game" --dir "$work/D" --replay "$work/damaged.script" \
    > "$work/damaged.txt" 2>&1
status=$?
[ "$status" = 2 ] || fail "a damaged recording: status $status, not 2"
grep -q "is damaged" "$work/damaged.txt" || fail "a damaged recording: no message"
echo "ok: a damaged recording is refused with a message"

before=$(ls "$work/D" | sort | tr '\n' ' ')
SDL_AUDIODRIVER=dummy "$game" --dir "$work/D" --replay "$golden" --pace=instant \
    > "$work/out.txt" 2>&1 &
pid=$!
find_window 10

# F12 and the file it names.
saved() {  # PATTERN
    press_for_line F12 "$work/out.txt" "$1" || fail "nothing saved after F12"
    shot=${line##*"$1"}
}
screenshot() { saved 'Screenshot saved to '; }

# The end: the game's last picture, as the headless runner has it.
wait_for "$work/expected.png" "the watched game ends on the runner's last picture"

# Alt+keypad Enter switches full screen and back, as in the game, and is no
# key that leaves the last picture.
window_size() { xdotool getwindowgeometry "$wid" | awk '/Geometry:/ {sub("x", " ", $2); print $2}'; }
sized() { [ "$(window_size)" = "$1" ]; }
first=$(window_size)
screen=$(xdotool getdisplaygeometry)
xdotool key alt+KP_Enter
eventually 5 sized "$screen" ||
    fail "Alt+keypad Enter while watching: the window is $(window_size), not the screen's $screen"
xdotool key alt+KP_Enter
eventually 5 sized "$first" || fail "Alt+keypad Enter again: the window is $(window_size), not $first"
echo "ok: Alt+keypad Enter switches full screen and back while watching"

# Any key: the chronicle, a picture of its own; F12 there saves the chart.
# Until the view shows, F12 saves the game's picture: look again until it
# saves the chart.
xdotool key space
for i in $(seq 40); do
    saved 'saved '
    case "$shot" in *veldoria-chronicle-*.png) break ;; esac
    sleep 0.25
done
case "$shot" in
    *veldoria-chronicle-*.png) ;;
    *) fail "F12 after a key at the last picture saved '$shot', not a chart" ;;
esac
[ "$(differ "$shot" "$work/expected.png")" != 0 ] || fail "the chronicle shows the game's picture"
size=$(convert "$shot" -format '%w %h' info:)
echo "ok: the chronicle's chart is saved ($size)"

# Esc ends the watch.
xdotool key Escape
wait_exit 5 "Esc in the chronicle"
for file in VELDORIA.SAV VELDORIA.SCR VELDORIA.CHR; do
    [ -e "$work/D/$file" ] && fail "the watch wrote $file into the player's directory"
done
echo "ok: the watch wrote no saved game or score (before: $before; after: $(ls "$work/D" | sort | tr '\n' ' '))"
echo "PASS"
