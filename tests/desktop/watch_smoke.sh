#!/bin/bash
# Watching a recording in the real window under a virtual X server, one
# behaviour a run:
#
#   chronicle   a golden game played at once to its end shows the game's last
#               picture, which F12 saves exactly as the headless runner's
#               screenshot of the same script; a full-screen key (Alt+keypad
#               Enter) switches full screen and back; a key then opens the
#               chronicle, a picture of its own that F12 saves as a chart;
#               Esc ends the watch, and the player's directory holds no saved
#               game or score.  A damaged recording is refused with a message.
#   closed      closing the window (as a window manager does) ends the watch,
#               with status 0, while it replays, at its last picture and in
#               the chronicle
#   terminated  SIGTERM does the same at each of those moments
#   quit        a recording whose game saves and quits ends on its last
#               picture (the farewell picture, as the runner has it), then a
#               key shows the chronicle
#   paused      the game's prompt in the title while it replays; Space
#               pauses: "Paused" in the title, with the prompt; Space again
#               plays on and the title says so no more
#   turns       a recording of several people names whose turn it is in the
#               title, as play does ("Veldoria - Titans' turn; ..."), paused
#               too ("Veldoria - Paused - Titans' turn; ..."); a one-player
#               recording's title names no one's turn, paused or not
#
#   watch_smoke.sh CASE VELDORIA HEADLESS SOURCE_DIR
#
# Exit 0 passed, 1 failed, 77 skipped.  Bounded to about 100 seconds.
set -u
source "$(dirname "$0")/window_lib.sh"
under_xvfb 100 "$@"
needs xdotool convert cmp python3

case=$1
game=$2
headless=$3
source_dir=$4
golden_dir=$source_dir/tests/replay/golden
golden=$golden_dir/won-level1.script
[ -f "$source_dir/assets/VELDOR2.OVL" ] || { echo "SKIP: no pictures"; exit 77; }
start_work out.txt
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The headless runner's last picture of a golden game, as $work/NAME.png.
mkdir -p "$work/headless" "$work/D"
cp "$source_dir"/assets/VELDOR?.OVL "$work/headless/"
last_picture() {  # NAME
    rm -rf "$work/h-$1" && cp -r "$work/headless" "$work/h-$1"
    "$headless" --dir "$work/h-$1" --script "$golden_dir/$1.script" --screenshot "$work/$1.png" \
        > /dev/null || fail "headless run of $1"
}

# Watch RECORDING at PACE in the window (its output in $work/out.txt).
watch() {  # RECORDING PACE
    shots=0
    SDL_AUDIODRIVER=dummy "$game" --dir "$work/D" --replay "$1" --pace="$2" \
        > "$work/out.txt" 2>&1 &
    pid=$!
    find_window 10
}

# F12 and the file it names.
saved() {  # PATTERN
    press_for_line F12 "$work/out.txt" "$1" || fail "nothing saved after F12"
    shot=${line##*"$1"}
}
screenshot() { saved 'Screenshot saved to '; }

# A key at the last picture: the chronicle, a picture of its own; F12 there
# saves the chart.  Until the view shows, F12 saves the game's picture: look
# again until it saves the chart.
open_chronicle() {  # LAST-PICTURE.png
    local i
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
    [ "$(differ "$shot" "$1")" != 0 ] || fail "the chronicle shows the game's picture"
}

# A recording whose level question stands for eleven seconds of its
# replay (its one key, 1, answers it), so the title that names the question
# is seen on a loaded machine too.
asks=$work/asks.script
printf 'clock 09:15:00.00\nat 606532 key 1\n' > "$asks"

# The window's title.
title() { xdotool getwindowname "$wid"; }
titled() { title | grep -q "$1"; }
titled_e() { title | grep -Eq "$1"; }
not() { ! "$@"; }

# End the watch by HOW (close: the window's close button, as a window
# manager sends it; term: SIGTERM) and check that it ends with status 0;
# prints how long it took.  The bound is generous (a loaded machine); the
# time is reported.
end_by() {  # HOW WHAT
    local t0 ms
    t0=$(date +%s%N)
    if [ "$1" = close ]; then
        python3 "$(dirname "$0")/close_window.py" "$wid" || fail "could not close the window"
    else
        kill -TERM "$pid"
    fi
    wait_exit 10 "$2"
    ms=$((($(date +%s%N) - t0) / 1000000))
    echo "ok: $2 ends the watch (status 0, ${ms} ms)"
}

# Each moment of a watch, ended by HOW.
ends_at_every_moment() {  # HOW
    last_picture won-level1
    watch "$asks" recorded
    eventually 20 titled 'LEVEL OF DIFFICULTY' || fail "the watch never showed the level question"
    end_by "$1" "$1 while the recording replays"
    watch "$golden" instant
    wait_for "$work/won-level1.png" "the watched game ends on the runner's last picture"
    end_by "$1" "$1 at the last picture"
    watch "$golden" instant
    wait_for "$work/won-level1.png" "the last picture again"
    open_chronicle "$work/won-level1.png"
    end_by "$1" "$1 in the chronicle"
}

case $case in
    closed) ends_at_every_moment close ;;
    terminated) ends_at_every_moment term ;;
    quit)
        # watched-fast ends with "#", 3 (save) and Q (quit).
        last_picture watched-fast
        watch "$golden_dir/watched-fast.script" instant
        wait_for "$work/watched-fast.png" "a game that saves and quits ends on its farewell picture"
        open_chronicle "$work/watched-fast.png"
        echo "ok: a key at its last picture shows the chronicle"
        xdotool key Escape
        wait_exit 10 "Esc in the chronicle"
        ;;
    paused)
        watch "$asks" recorded
        eventually 20 titled 'LEVEL OF DIFFICULTY' || fail "the watch never showed the level question"
        xdotool key space
        eventually 5 titled '^Veldoria - Paused - LEVEL OF DIFFICULTY' ||
            fail "paused, the title is '$(title)'"
        echo "ok: paused, the title says so with the prompt: $(title)"
        xdotool key space
        eventually 5 not titled 'Paused' || fail "played on, the title is '$(title)'"
        echo "ok: played on, the title no longer says paused: $(title)"
        end_by term "SIGTERM"
        ;;
    turns)
        # A golden game's first keys, up to its first person's prompt (the
        # Olympians' placement; in several-titans-won the Titans' hand-over,
        # as they play first), where the recording then stands a hundred
        # seconds before its next key: the title is read there, playing and
        # paused.
        { head -n 4 "$golden" && echo "at 608200 key 5"; } > "$work/one.script"
        { head -n 5 "$golden_dir/several-titans-won.script" && echo "at 788470 key Space"; } \
            > "$work/several.script"
        watch "$work/one.script" recorded
        eventually 30 titled 'YOUR TURN' || fail "the watch never showed the placement: '$(title)'"
        xdotool key space
        eventually 5 titled '^Veldoria - Paused - ' || fail "paused, the title is '$(title)'"
        titled "' turn" && fail "a one-player watch names a turn: '$(title)'"
        echo "ok: a one-player title names no one's turn: $(title)"
        end_by term "SIGTERM"
        watch "$work/several.script" recorded
        eventually 30 titled_e "^Veldoria - Titans' turn(;|$)" ||
            fail "the watch never named the Titans' turn: '$(title)'"
        echo "ok: the title names whose turn it is: $(title)"
        xdotool key space
        eventually 5 titled_e "^Veldoria - Paused - Titans' turn(;|$)" ||
            fail "paused, the title is '$(title)'"
        echo "ok: paused, the title says so and whose turn it is: $(title)"
        end_by term "SIGTERM"
        ;;
    chronicle) ;;
    *) fail "no case '$case'" ;;
esac
[ "$case" = chronicle ] || { echo "PASS"; exit 0; }

last_picture won-level1
# A damaged recording never opens a window.
printf 'clock 09:15:00.00\nat 606332 kee 1\n' > "$work/damaged.script"
SDL_AUDIODRIVER=dummy "$game" --dir "$work/D" --replay "$work/damaged.script" \
    > "$work/damaged.txt" 2>&1
status=$?
[ "$status" = 2 ] || fail "a damaged recording: status $status, not 2"
grep -q "is damaged" "$work/damaged.txt" || fail "a damaged recording: no message"
echo "ok: a damaged recording is refused with a message"

before=$(ls "$work/D" | sort | tr '\n' ' ')
watch "$golden" instant

# The end: the game's last picture, as the headless runner has it.
wait_for "$work/won-level1.png" "the watched game ends on the runner's last picture"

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

# Any key: the chronicle.
open_chronicle "$work/won-level1.png"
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
