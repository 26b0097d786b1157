#!/bin/bash
# The desktop game in a real window under a virtual X server with no window
# manager, one behaviour a run: each case starts the game in a fresh
# directory, plays it with synthetic key presses and clicks, and checks the
# window's pictures against the headless host's screenshots of the same
# moments.  The cases:
#
#   first_start   the pictures installed, the level question pixel for pixel,
#                 the title offering the prompt, the first window's size and
#                 4:3 shape, "?" taken from the keyboard layout, and a quick,
#                 clean exit when the window is closed
#   full_screen   full screen on and off with no window manager, a resized
#                 window letterboxed, the game still answering
#   pointer       a dealt city named and outlined, a click at "PRESS ANY KEY",
#                 placement by clicking a city and "<A>" clicked at the command
#                 prompt, all replayed as keys by the recording
#   chronicle     the chronicle opened (F4) and closed (Esc) at the command
#                 prompt, the game going on as if it had never opened; in the
#                 view the window's keys work as in play (F8's palette and its
#                 notice, F11's full screen), and F12 saves the chart with a
#                 notice naming it
#   window_size   the window's size kept in the settings file, the restart at
#                 it, the keypad's first click leaving the picture where it is,
#                 a window shrunk below the least size kept at that size
#   settings_file a file asking for more than the screen with a bad line: the
#                 screen's size, the bad line noticed in the window and told
#                 once, F5's notice never in the game's screen, the next change
#                 kept with the bad line as a comment
#   fast_game     a saved game in which the player is soon eliminated, started
#                 in full screen with integer scaling: the computer factions
#                 watched at full speed, "#" reaching the quit options, the
#                 recording replaying exactly
#   killed        a game killed outright keeps every key in its recording
#   resume        a game closed with SIGTERM mid-turn is offered at the next
#                 start and, after Enter, shows the picture it was closed at;
#                 another key at the offer starts a new game as usual and
#                 answers its first question
#   friends       two people (the Olympians and the Titans) play three rounds
#                 by keyboard, each turn handed over; the title names whose
#                 turn it is, and the recording, which names its players,
#                 replays the game exactly
#   handover      two people (the Olympians and the Titans) play a game by
#                 hand-over between two game directories, each with a home
#                 of its own (the first closed before anything was sent,
#                 offered and gone on with): at each hand-over screen to the other side the
#                 offer takes Enter and saves the game as a file in that
#                 home's Downloads folder, the window is closed, and the other
#                 side's window opens the file with --continue, four times;
#                 each time the window shows the runner's replay of the file
#                 sent, the receiver's saved game and score table untouched;
#                 then an older hand-over's warning, standing until a key,
#                 and a turn closed in its middle offered when its
#                 hand-over is opened again
#   from_page     the window's side of the page's test of a game handed
#                 between the page and the window (tests/web): the link the
#                 page made, in the file VELDORIA_SENT, opened with
#                 --continue at the runner's picture of it, the Titans' turn
#                 played and sent on; the file saved copied to VELDORIA_SENT_BACK
#   carried       a game begun by loading the saved game of its folder (L),
#                 recorded: the recording carries the folder's files and
#                 replays in a fresh folder, in the runner and in --replay, to
#                 the window's own picture and the dump of its own folder
#
#   smoke.sh CASE VELDORIA HEADLESS SOURCE_DIR [MAPGEN]
#
# Exit 0 passed, 1 failed (the message names what), 77 skipped (no pictures
# to play with).  Each run is bounded to about 120 seconds whatever happens
# (friends, three rounds at the game's own pace: 240; handover, two
# rounds and five windows: 300).
set -u
source "$(dirname "$0")/window_lib.sh"
case "${1:-}" in
    friends) bound=240 ;;
    handover) bound=300 ;;
    from_page) bound=200 ;;
    *) bound=120 ;;
esac
under_xvfb "$bound" "$@"
needs xdotool convert import cmp

case=$1
game=$2
headless=$3
source_dir=$4
mapgen=${5:-}
runner=("$headless")
start_work game/out.txt

# The pictures: the committed ones, else freshly drawn ones.
mkdir -p "$work/pictures" "$work/game" "$work/headless"
if [ -f "$source_dir/assets/VELDOR2.OVL" ]; then
    cp "$source_dir"/assets/VELDOR?.OVL "$work/pictures/"
    installed=1
elif [ -n "$mapgen" ] && [ -x "$mapgen" ]; then
    "$mapgen" "$work/pictures" > /dev/null || fail "mapgen failed"
    cp "$work"/pictures/VELDOR?.OVL "$work/game/"
    installed=0
else
    echo "SKIP: no pictures"
    exit 77
fi
[ -x "$headless" ] || { echo "SKIP: no headless runner"; exit 77; }
cp "$work"/pictures/VELDOR?.OVL "$work/headless/"

# The window system's libraries (X, Mesa, D-Bus) keep allocations until the
# process ends; leak checking of the real window says nothing about our code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Press F12 and set shot to the new screenshot's path.
screenshot() {
    press_for_line F12 "$work/game/out.txt" 'Screenshot saved to ' || fail "no screenshot after F12"
    shot=${line#Screenshot saved to }
}

# The picture's rectangle in the window: the bounding box of the white frame
# drawn round the map, as "W H X Y".
picture_box() {
    import -window "$wid" "$work/window.png"
    # A black border first, so -trim stops at the frame even when the
    # picture fills the window.
    convert "$work/window.png" -fuzz 12% -fill black +opaque white \
        -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: |
        tr -d '+' | awk '{print $1, $2, $3 - 1, $4 - 1}'
}

near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# The window's size on the X server, as "W H".
window_size() {
    xdotool getwindowgeometry "$wid" | awk '/Geometry:/ {sub("x", " ", $2); print $2}'
}

# Whether the picture's box is W x H at X, Y (to 2 pixels); the box seen is
# left in bw bh bx by.
box_near() {  # W H X Y
    read -r bw bh bx by <<< "$(picture_box)"
    near "$bw" "$1" 2 && near "$bh" "$2" 2 && near "$bx" "$3" 2 && near "$by" "$4" 2
}
# The picture's box is W x H at X, Y within five seconds, else fail with
# WHAT.
box_is() {  # W H X Y WHAT
    eventually 5 box_near "$1" "$2" "$3" "$4" ||
        fail "$5: the picture is ${bw}x${bh}+${bx}+${by}, not $1x$2+$3+$4"
    echo "ok: $5 (${bw}x${bh}+${bx}+${by})"
}

# The window is W x H on the X server within five seconds, else fail with
# WHAT.
sized() { [ "$(window_size)" = "$1 $2" ]; }
size_is() {  # W H WHAT
    eventually 5 sized "$1" "$2" || fail "$3: the window is $(window_size), not $1 $2"
}

# Close the window (SDL turns SIGTERM into a quit) and check that the game
# ends at once with status 0; prints how long it took.
close_game() {  # WHAT
    local t0 ms status i
    t0=$(date +%s%N)
    kill -TERM "$pid"
    for i in $(seq 2000); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.005
    done
    ms=$((($(date +%s%N) - t0) / 1000000))
    kill -0 "$pid" 2>/dev/null && fail "$1: the game did not end when its window closed"
    wait "$pid"
    status=$?
    pid=
    [ "$status" = 0 ] || fail "$1: exit status $status after closing"
    echo "info: $1: the process ended ${ms} ms after its window was closed"
    # The player relaunches at once; the old game must be gone by then.
    [ "$ms" -lt 1000 ] || fail "$1: the game took ${ms} ms to end after its window closed"
    echo "ok: $1: closing the window ends the game at once with status 0"
}

# The pointer to picture point (X, Y) of the 640 x 350 picture in the
# window; click_at clicks there too.
point_at() {  # X Y
    local w h x y
    read -r w h x y <<< "$(picture_box)"
    xdotool mousemove --window "$wid" $((x + ($1 * w + w / 2) / 640)) $((y + ($2 * h + h / 2) / 350))
}
click_at() {  # X Y
    point_at "$1" "$2"
    xdotool click 1
}
# Whether the message row (8 pixels high at Y) shows what EXPECTED's does.
row_shows() {  # EXPECTED.png Y
    screenshot
    [ "$(differ "$shot" "$1" "152x8+304+$2")" = "0" ]
}
# The pixels of the neighbours' bright yellow dashes in the window as shown.
outline_pixels() {
    import -window "$wid" "$work/window.png"
    convert "$work/window.png" -fill black +opaque "#FFFF00" -fill white -opaque "#FFFF00" \
        -format "%[fx:round(mean*w*h)]" info:
}
# The deal is drawn while the game waits to decide who plays first: resting
# on a city names it in the title and outlines its neighbours already.
# outlined_over N: more than N pixels of the neighbours' outline show.
outlined_over() { [ "$(outline_pixels)" -gt "$1" ]; }
named() { xdotool getwindowname "$wid" | grep -q "$1"; }
not() { ! "$@"; }
# unchanged_from PICTURE: the window, looked at again, shows PICTURE.
unchanged_from() {
    import -window "$wid" "$work/window.png"
    [ "$(differ "$1" "$work/window.png")" = 0 ]
}

# The message area of the game's screen, and the scoreboard's window.
message=157x50+301+17
scores=331x161+160+160

# Start the game in DIR with ARGS (its output in $work/game/out.txt) and find
# its window.
start_game() {  # DIR ARGS...
    local dir=$1
    shift
    shots=0
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$game" --dir "$dir" "$@" > "$work/game/out.txt" 2>&1 &
    pid=$!
    find_window 10
}

# Whether the window's title offers the level question: the game has drawn
# it and waits for its key.
asks_level() { xdotool getwindowname "$wid" | grep -q 'LEVEL OF DIFFICULTY'; }

# changed_from PICTURE: the window, looked at again, differs from PICTURE.
changed_from() {
    import -window "$wid" "$work/window.png"
    [ "$(differ "$1" "$work/window.png")" != 0 ]
}

# Wait until two looks at the window a moment apart agree (a notice that
# fades has faded, a view has drawn), leaving the last look in PICTURE.
settled() {  # PICTURE
    local i
    import -window "$wid" "$1"
    for i in $(seq 40); do
        sleep 0.25
        import -window "$wid" "$work/settle.png"
        [ "$(differ "$work/settle.png" "$1")" = 0 ] && return 0
        mv "$work/settle.png" "$1"
    done
    fail "the window never settled"
}

# A fresh game answered to the first-player prompt: the level question, "?"
# for the level and 3 for the armies, waiting for any key while the deal is
# drawn.  ARGS go to the game.
to_first_prompt() {  # ARGS...
    expected level "# the level question"
    expected armies "key ?"
    expected first "key ?" "key 3"
    start_game "$work/game" "$@"
    wait_for "$work/level.png" "the level question, pixel for pixel"
    xdotool key question
    wait_for "$work/armies.png" "\"?\" taken; the army question, pixel for pixel"
    xdotool key 3
    # The deal depends on the time of day; the message area does not.
    wait_for "$work/first.png" "the first-player prompt's message area" "$message"
}

# A saved game: the Olympians hold city 1 with ARMIES (1 unless given: they
# are soon eliminated) beside two cities of 60; the three computer factions
# share the rest, 20 armies each.  Written to $work/headless-save and DIR,
# with the pictures, and the headless pictures of its moments made.
saved_game() {  # DIR [ARMIES]
    mkdir -p "$1" "$work/headless-save"
    {
        printf ' 1 \r\n 3 \r\n'
        for c in $(seq 43); do
            colour=$((c % 3 == 0 ? 8 : c % 3 == 1 ? 4 : 2)) armies=20
            [ "$c" = 2 ] || [ "$c" = 3 ] && armies=60
            [ "$c" = 1 ] && colour=1 armies=${2:-1}
            printf ' %-13s %d \r\n' "$colour" "$armies"
        done
        printf ' 10 \r\n 20 \r\n 30 \r\n'
    } > "$work/headless-save/VELDORIA.SAV"
    cp "$work"/pictures/VELDOR?.OVL "$work/headless-save/"
    cp "$work"/headless-save/* "$1/"
    base=headless-save
    expected saved "# the saved-game dialog"
    expected decide "key L"
    expected placing "clock 10:00:00.00" "key L" "key Space"
    expected action "clock 10:00:00.00" "key L" "key Space" "key 1" "key Enter" "key 2" "key Enter"
    expected eliminated "clock 10:00:01.00" "key L" "key Space"
    expected quitting "clock 10:00:01.00" "key L" "key Space" "key 3" "poll 1 key #"
    expected scoreboard "clock 10:00:01.00" "key L" "key Space" "key 3"
    base=
}

# Play the loaded saved game until the message area shows UNTIL's (action:
# the player's command prompt; eliminated: the dialog).  The computer
# factions may play before the player; the player places the two new armies
# on city 1, and passes while UNTIL is not the prompt.  A prompt still
# showing a while after its keys had them flushed: they go again.
play_saved_until() {  # UNTIL
    local i
    xdotool key l
    for i in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || fail "the game ended before the $1 screen"
        screenshot
        [ "$(differ "$shot" "$work/$1.png" "$message")" = 0 ] && return
        if [ "$(differ "$shot" "$work/decide.png" "$message")" = 0 ]; then
            sleep 0.5
            xdotool key space
            sleep 1
        elif [ "$(differ "$shot" "$work/placing.png" "$message")" = 0 ]; then
            xdotool key 1 Return 2 Return
            sleep 1.5
        elif [ "$(differ "$shot" "$work/action.png" "$message")" = 0 ]; then
            xdotool key p
            sleep 1
        fi
        sleep 0.2
    done
    fail "the $1 screen never came"
}

case_first_start() {
    # The sound goes to a file through SDL's disk driver, whose thread sleeps
    # a whole minute in the device: like a sound server that holds the audio
    # thread, it must not keep the game alive once its window closes.
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" SDL_DISKAUDIODELAY=60000 \
        to_first_prompt --keypad=off
    if [ "$installed" = 1 ]; then
        for f in VELDOR1.OVL VELDOR2.OVL VELDOR3.OVL; do
            cmp -s "$work/game/$f" "$work/pictures/$f" || fail "$f was not installed"
        done
        echo "ok: pictures installed on first start"
    fi
    close_game "first start"
}

# The window at the level question, before any key: its title and size.
case_first_window() {
    expected level "# the level question"
    start_game "$work/game" --keypad=off
    wait_for "$work/level.png" "the level question, pixel for pixel"
    # The window's title offers the prompt as text.
    xdotool getwindowname "$wid" | grep -q '^Veldoria - LEVEL OF DIFFICULTY; 1,2,3,4,5,6,7,?; ' ||
        fail "the title does not offer the level question: $(xdotool getwindowname "$wid")"
    echo "ok: the window's title offers the prompt: $(xdotool getwindowname "$wid")"
    # The first window: the largest 4:3 size in quarter steps of 640 x 480
    # within 85% of the 1280 x 1024 screen.
    size_is 960 720 "the first window"
    box_is 960 720 0 0 "the first window is 960 x 720 and shows the picture at 4:3"
    close_game "the first window"
}

case_full_screen() {
    to_first_prompt --keypad=off
    # The game is waiting for any key here, so had Alt+Enter or F11 reached
    # it, the first-player draw would have started and the message area
    # would no longer match.
    xdotool key alt+Return
    size_is 1280 1024 "full screen"
    box_is 1280 960 0 32 "full screen (Alt+Enter) covers the screen, picture letterboxed"
    xdotool key F11
    size_is 960 720 "back from full screen"
    box_is 960 720 0 0 "back from full screen (F11), the window as it was"
    xdotool windowsize "$wid" 1000 500
    box_is 667 500 166 0 "resized window letterboxes the picture"
    wait_for "$work/first.png" "the game still answers after fullscreen and resize" "$message"
    close_game "full screen"
}

case_pointer() {
    to_first_prompt --keypad=off --record "$work/game.rec"
    # Play on with the mouse: click an Olympian city at each placement (the
    # count typed: "1" and Enter), then click "<A>" at the command prompt.
    # The keypad is off here, so the picture stays where the white frame
    # shows it.
    city_x=(0) city_y=(0)
    while read -r c x y; do
        [ "$c" = "#" ] || { city_x[c]=$x; city_y[c]=$y; }
    done < "$source_dir/tests/support/city_points.txt"
    # The deal is drawn while the game waits to decide who plays first:
    # resting on a city names it in the title and outlines its neighbours
    # already.
    point_at $((city_x[17] + 4)) $((city_y[17] + 4))
    eventually 10 outlined_over 0 || fail "no neighbours outlined once the deal is drawn"
    eventually 5 named '^Veldoria - city 17: .* region (+6 held whole)' ||
        fail "the dealt city is not named: $(xdotool getwindowname "$wid")"
    echo "ok: once dealt, the city pointed at is named and its neighbours outlined"
    expected place "key ?" "key 3" "key Enter"
    # The game waits for any key: a click anywhere on the picture (here the
    # sea in its corner) is that key.
    click_at 12 12
    eventually 30 row_shows "$work/place.png" 40 ||
        fail "a click on the sea at \"PRESS ANY KEY\" did not go on"
    echo "ok: a click on the sea at \"PRESS ANY KEY\" goes on"
    olympian=0
    for c in $(seq 43); do
        colour=$(convert "$shot" -format "%[pixel:p{$((city_x[c] - 1)),$((city_y[c] - 1))}]" info:)
        [ "$colour" = "srgb(0,0,170)" ] && { olympian=$c; break; }
    done
    [ "$olympian" != 0 ] || fail "no Olympian city on the map"
    point_at $((city_x[olympian] + 4)) $((city_y[olympian] + 4))
    eventually 10 outlined_over 100 || fail "the neighbours of city $olympian are not outlined"
    echo "ok: the pointer outlines the neighbours on the map, not on the title"
    placed=0
    while row_shows "$work/place.png" 40 && [ "$placed" -lt 40 ]; do
        # The label: the number's first cell.
        click_at $((city_x[olympian] + 4)) $((city_y[olympian] + 4))
        sleep 0.3
        xdotool key 1 Return
        placed=$((placed + 1))
        sleep 0.5
    done
    echo "ok: $placed armies placed on city $olympian by clicking it"
    # The command prompt's hint row, then "<A>" clicked: the attack's
    # question.
    click_at $(((38 + 1) * 8 + 4)) $((6 * 8 + 4))
    sleep 0.5
    screenshot
    close_game "the pointer's game"

    # The recording plays the same game again in the headless host: the
    # deal (drawn from the clock) and all, to the last pixel of the last
    # screenshot.
    [ -f "$work/game.rec" ] || fail "no recording written"
    rm -rf "$work/h-replay" && cp -r "$work/headless" "$work/h-replay"
    "$headless" --dir "$work/h-replay" --script "$work/game.rec" --dump "$work/dump.txt" \
        --screenshot "$work/replayed.png" > /dev/null || fail "headless replay of the recording"
    d=$(differ "$shot" "$work/replayed.png")
    [ "$d" = "0" ] || fail "the replayed recording differs from the window in $d bytes"
    echo "ok: the recording replays to the same screen"
    # The clicks are plain keys in the recording: the city's number and
    # Enter, and "A"; the replayed game asks for the city to attack.
    grep -q "^phase PlayerTurn" "$work/dump.txt" || fail "the replayed game is not in the player's turn"
    grep -q "^Reinforcements $placed\$" "$work/dump.txt" ||
        fail "the replay placed other than $placed armies: $(grep Reinforcements "$work/dump.txt")"
    grep -q "^city $olympian colour 1 " "$work/dump.txt" || fail "city $olympian is not the Olympians'"
    tail -n 1 "$work/game.rec" | grep -q 'key A$' ||
        fail "the last key taken is not A: $(tail -n 1 "$work/game.rec")"
    grep ' key ' "$work/game.rec" | sed -n 3p | grep -q 'key Enter$' ||
        fail "the click at \"PRESS ANY KEY\" is not Enter: $(grep ' key ' "$work/game.rec" | sed -n 3p)"
    echo "ok: the clicks replay as keys: $placed placements on $olympian, then A"
}

case_chronicle() {
    # City 1 holds out for the player's turn whoever plays first.
    saved_game "$work/game" 900
    start_game "$work/game" --keypad=off --record "$work/game.rec"
    wait_for "$work/saved.png" "the saved-game dialog" "$message"
    play_saved_until action
    # F4 at the command prompt: the chronicle over the whole window, a
    # picture of its own; Esc brings the game's picture back unchanged, and
    # the game goes on as if the view had never opened (its recording
    # replays).  The window's own notices (the last screenshot's) fade first.
    settled "$work/prompt.png"
    xdotool key F4
    eventually 10 changed_from "$work/prompt.png" || fail "F4 shows the game's picture"
    xdotool key Right Left Escape
    # A loaded machine may take a while to show the game again.
    eventually 10 unchanged_from "$work/prompt.png" ||
        fail "after Esc the window differs from the game's picture"
    echo "ok: F4 at the command prompt shows the chronicle; Esc brings the game's picture back unchanged"
    # The game's screen is still the command prompt's, as the headless
    # runner draws it when the recording ends there.
    screenshot
    [ "$(differ "$shot" "$work/action.png" "$message")" = 0 ] ||
        fail "the command prompt did not come back after the chronicle"
    chronicle_window_keys
    close_game "the chronicle's game"
    replays_to "$work/game.rec" headless-save "$shot" "the game with the chronicle opened"
    echo "ok: the game with the chronicle opened replays to the same screen"
}

# Until the window's CROP has stayed the same for four seconds, longer than
# a notice stands (2.5 s) before it fades: no notice shows there; the last
# look in PICTURE.
quiet() {  # PICTURE CROP
    local i still=0
    import -window "$wid" "$1"
    for i in $(seq 120); do
        sleep 0.25
        import -window "$wid" "$work/quiet.png"
        if [ "$(differ "$work/quiet.png" "$1" "$2")" = 0 ]; then
            still=$((still + 1))
            [ "$still" -ge 16 ] && return 0
        else
            still=0
            mv "$work/quiet.png" "$1"
        fi
    done
    fail "the window's $2 never stood still"
}
# crop_changed PICTURE CROP: the window, looked at again, differs there.
crop_changed() {
    import -window "$wid" "$work/window.png"
    [ "$(differ "$1" "$work/window.png" "$2")" != 0 ]
}

# In the chronicle's view the window's keys work as in play, and F12's
# chart is told in a notice.  The 960 x 720 window: the view's island and
# its figures lie at the left, below the notices' place at the top right.
chronicle_window_keys() {
    local island=470x420+0+60 notices=300x120+660+0
    xdotool key F4
    eventually 10 changed_from "$shot" || fail "F4 did not show the chronicle again"
    quiet "$work/view.png" "$notices"
    # F8: the view in the other palette, with the palette's notice, and the
    # setting kept, as in play.
    xdotool key F8
    eventually 10 crop_changed "$work/view.png" "$island" || fail "F8 left the view's colours"
    eventually 10 crop_changed "$work/view.png" "$notices" || fail "F8 showed no notice over the view"
    eventually 5 grep -qx 'palette = accessible' "$work/game/veldoria.conf" ||
        fail "F8 in the view kept no palette: $(grep palette "$work/game/veldoria.conf")"
    quiet "$work/accessible.png" "$notices"
    [ "$(differ "$work/view.png" "$work/accessible.png" "$island")" != 0 ] ||
        fail "the view went back to its colours after F8's notice"
    echo "ok: F8 in the chronicle's view switches its palette, with a notice, and keeps it"
    # F12: the chart saved, and the notice names its file.
    shots=$(grep -c 'saved .*veldoria-chronicle-' "$work/game/out.txt")
    press_for_line F12 "$work/game/out.txt" 'saved .*veldoria-chronicle-' ||
        fail "F12 in the view saved no chart"
    chart=${line#saved }
    [ "$chart" = "$work/game/veldoria-chronicle-0001.png" ] && [ -s "$chart" ] ||
        fail "F12 in the view: '$line'"
    eventually 10 crop_changed "$work/accessible.png" "$notices" ||
        fail "F12 in the view saved its chart with no notice"
    echo "ok: F12 in the chronicle's view saves $(basename "$chart") and says so in a notice"
    # F11 and Alt+Enter: full screen and back, the view drawn at each size.
    xdotool key F11
    size_is 1280 1024 "F11 in the chronicle's view"
    eventually 10 crop_changed "$work/accessible.png" 960x720+0+0 ||
        fail "the view was not drawn again at full screen"
    xdotool key alt+Return
    size_is 960 720 "Alt+Enter in the chronicle's view"
    echo "ok: F11 and Alt+Enter in the chronicle's view go full screen and back"
    xdotool key Escape
    eventually 10 changed_from "$work/accessible.png" || fail "Esc did not close the view"
    # None of it reached the game: the recording ends where it did.
    shots=$(grep -c 'Screenshot saved to ' "$work/game/out.txt")
}

case_window_size() {
    expected level "# the level question"
    start_game "$work/game" --keypad=off
    eventually 10 asks_level || fail "no level question"
    xdotool windowsize "$wid" 1000 500
    box_is 667 500 166 0 "the resized window"
    close_game "the resized game"
    # The window's size lasts: kept in the settings file when the game
    # ended, and the next start opens the window at that size.
    grep -qx 'width = 1000' "$work/game/veldoria.conf" && grep -qx 'height = 500' "$work/game/veldoria.conf" &&
        grep -qx 'fullscreen = no' "$work/game/veldoria.conf" ||
        fail "the settings file does not keep the window: $(cat "$work/game/veldoria.conf" 2>&1)"
    start_game "$work/game"
    size_is 1000 500 "the restarted window"
    echo "ok: the restarted game opens its window at the kept 1000 x 500"
    # The keypad on auto: the click that first brings it up does not move
    # the picture, whose place beside the keypad is kept from the start.
    eventually 10 asks_level || fail "no level question at the restart"
    settled "$work/before-pad.png"
    read -r w0 h0 x0 y0 <<< "$(picture_box)"
    xdotool mousemove --window "$wid" $((x0 + 6)) $((y0 + 6)) click 1
    eventually 10 changed_from "$work/before-pad.png" || fail "the click brought no keypad"
    [ "$(differ "$work/before-pad.png" "$work/window.png" "${w0}x${h0}+${x0}+${y0}")" = 0 ] ||
        fail "the picture at ${w0}x${h0}+${x0}+${y0} moved or changed when the keypad came"
    echo "ok: the keypad comes at the first click and the picture stays at ${w0}x${h0}+${x0}+${y0}"
    # Shrunk below the least size the settings accept: the size kept is
    # that least size, and the next start takes its own file.
    xdotool windowsize "$wid" 200 100
    eventually 5 not sized 1000 500 || fail "the window could not be shrunk: $(window_size)"
    close_game "the shrunk game"
    grep -qx 'width = 320' "$work/game/veldoria.conf" && grep -qx 'height = 240' "$work/game/veldoria.conf" ||
        fail "a window shrunk to 200 x 100 was kept as: $(grep -E 'width|height' "$work/game/veldoria.conf")"
    echo "ok: a window shrunk below 320 x 240 is kept as 320 x 240"
}

case_settings_file() {
    # A file that asks for more than the screen (a width below the least, a
    # height past the most), with a mistyped line: the window opens on the
    # 1280 x 1024 screen in its own 4:3 shape, the bad line is said once,
    # and the next change is kept with that size and the bad line as a
    # comment.
    expected level "# the level question"
    printf 'width = 50\nheight = 99999\nfullscreen = no\nvolume = 10O\n' > "$work/game/veldoria.conf"
    start_game "$work/game"
    size_is 1280 960 "a 50 x 99999 file"
    echo "ok: a 50 x 99999 file opens the window at 1280 x 960, the screen's largest 4:3"
    # The bad line is said in the window too, for a few seconds: the
    # window's picture changes as its notice fades.
    eventually 10 asks_level || fail "no level question"
    import -window "$wid" "$work/notice.png"
    eventually 10 changed_from "$work/notice.png" ||
        fail "the settings file's bad line was not noticed in the window"
    settled "$work/plain.png"
    echo "ok: the settings file's bad line is noticed in the window, and the notice fades"
    # So is every window key, and the game's own screen (F12) never shows
    # a notice: it is still the headless runner's level question.
    xdotool key F5
    eventually 5 changed_from "$work/plain.png" || fail "F5 showed no notice"
    screenshot
    [ "$(differ "$shot" "$work/level.png")" = 0 ] || fail "a notice reached the game's screen"
    echo "ok: F5 shows its notice over the picture, never in the game's screen"
    xdotool key F8
    eventually 5 grep -qx 'palette = accessible' "$work/game/veldoria.conf" ||
        fail "F8's palette was not kept: $(cat "$work/game/veldoria.conf")"
    close_game "the game with a huge size"
    told=$(grep -c "volume '10O'" "$work/game/out.txt")
    [ "$told" = 1 ] || fail "the bad line was told $told times, not once: $(cat "$work/game/out.txt")"
    grep -qx '# volume = 10O' "$work/game/veldoria.conf" && grep -qx 'width = 1280' "$work/game/veldoria.conf" &&
        grep -qx 'height = 960' "$work/game/veldoria.conf" ||
        fail "the change after a bad line was not kept whole: $(cat "$work/game/veldoria.conf")"
    echo "ok: a bad line is told once, kept as a comment, and the next change is kept"
}

case_fast_game() {
    saved_game "$work/fast"
    # Started in full screen with integer scaling: the 1280 x 1024 screen is
    # too small for whole-number scales close to 4:3, so the sharp picture
    # is drawn instead, and that is said once on stderr.
    start_game "$work/fast" --fullscreen --scale=integer --keypad=off --record "$work/fast.rec"
    wait_for "$work/saved.png" "the saved-game dialog" "$message"
    size_is 1280 1024 "--fullscreen"
    box_is 1280 960 0 32 "--fullscreen --scale=integer on a small screen: the sharp 4:3 picture"
    told=$(grep -c 'too small for whole-number scales' "$work/game/out.txt")
    [ "$told" = 1 ] || fail "the fallback to the sharp picture was told $told times, not once"
    echo "ok: the fallback is told once on stderr"
    play_saved_until eliminated
    echo "ok: the eliminated dialog"

    # 3 watches at full speed.  Each turn boundary is shown for about a
    # frame, so half a second later the computer's game is still going and
    # "#" reaches the quit options; 3 there goes on watching at full speed.
    start=$(date +%s%N)
    xdotool key 3
    sleep 0.5
    xdotool key numbersign
    paused=$(date +%s%N)
    wait_for "$work/quitting.png" "\"#\" half a second into the fast game opens the quit options" "$message"
    resumed=$(date +%s%N)
    xdotool key 3
    # The window shows the game as it goes: count the different pictures
    # seen until the scoreboard.
    : > "$work/seen.txt"
    ended=
    for i in $(seq 400); do
        screenshot
        if [ "$(differ "$shot" "$work/scoreboard.png" "$scores")" = 0 ]; then
            ended=$(date +%s%N)
            break
        fi
        md5sum < "$shot" >> "$work/seen.txt"
        [ $((($(date +%s%N) - resumed) / 1000000000)) -ge 30 ] && break
    done
    seen=$(sort -u "$work/seen.txt" | wc -l)
    [ "$seen" -ge 3 ] || fail "only $seen different pictures of the fast game were shown"
    echo "ok: the fast game is shown as it goes ($seen different pictures)"
    if [ -n "$ended" ]; then
        echo "info: the computer's game at full speed took $(((paused - start + ended - resumed) / 1000000)) ms to watch"
    else
        # Rarely two computer factions never risk the deciding battle.
        echo "info: the computer's game had not ended after 30 s (a stalemate): conceding"
        xdotool key numbersign
        wait_for "$work/quitting.png" "\"#\" in the long fast game" "$message"
        xdotool key 1
        wait_for "$work/scoreboard.png" "the scoreboard after conceding" "$scores"
    fi
    close_game "at the scoreboard"

    # The recording (with its "#" taken at a poll) replays the same game.
    [ -f "$work/fast.rec" ] || fail "no recording of the fast game"
    grep -q '^poll [0-9]* key #$' "$work/fast.rec" || fail "the recording holds no \"#\" at a poll"
    replays_to "$work/fast.rec" headless-save "$shot" "the recording of the fast game"
    echo "ok: the recording of the fast game replays to the same screen"
}

case_killed() {
    expected level "# the level question"
    expected armies "key ?"
    start_game "$work/game" --keypad=off --record "$work/killed.rec"
    wait_for "$work/level.png" "the level question, before the kill"
    xdotool key question
    wait_for "$work/armies.png" "\"?\" taken, before the kill"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    [ "$(tail -1 "$work/killed.rec")" = "$(grep '^at [0-9]* key ?$' "$work/killed.rec")" ] ||
        fail "the killed game's recording does not end with its last key: $(tail -3 "$work/killed.rec")"
    replays_to "$work/killed.rec" headless "$work/armies.png" "the killed game's recording"
    echo "ok: a game killed with SIGKILL keeps every key in its recording"
}

case_resume() {
    local kept="$work/game/VELDORIA.RUN/recording.txt"
    to_first_prompt --keypad=off --record "$work/resumed.rec"
    # On to the player's placement (the computer factions may play first),
    # and a city's first digit typed: the middle of the player's turn.
    # (A key pressed while the deal is drawn is flushed: pressed again.)
    local i
    for i in $(seq 20); do
        named 'DECIDE WHO' || break
        xdotool key space
        eventually 2 not named 'DECIDE WHO' && break
    done
    eventually 60 named 'DEST/CITY' || fail "no placement: $(xdotool getwindowname "$wid")"
    xdotool key 1
    eventually 10 named 'DEST/CITY: ? 1' || fail "the digit was not taken"
    screenshot
    cp "$shot" "$work/before-close.png"
    close_game "the game closed mid-turn"
    grep -q '^at [0-9]* key 1$' "$kept" || fail "the kept game lacks its last key: $(tail -2 "$kept")"
    # The next start offers the game; Enter takes it up where it was closed.
    start_game "$work/game" --keypad=off --record "$work/resumed.rec"
    eventually 10 grep -q 'closed before its end' "$work/game/out.txt" || fail "no offer to go on"
    settled "$work/offer.png"
    [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && cp "$work/offer.png" "$VELDORIA_SMOKE_SHOTS/window-offer.png"
    xdotool key Return
    wait_for "$work/before-close.png" "after Enter, the picture the game was closed at"
    eventually 10 named 'DEST/CITY: ? 1' || fail "the resumed game's title: $(xdotool getwindowname "$wid")"
    # It plays on live: the second digit is taken, and the recording of the
    # resumed game (kept, and --record) is the whole game.
    xdotool key 2
    eventually 10 named 'DEST/CITY: ? 12' || fail "the resumed game takes no key"
    close_game "the resumed game"
    [ "$(grep -c ' key ' "$kept")" = "$(grep -c ' key ' "$work/resumed.rec")" ] &&
        grep -q '^at [0-9]* key 2$' "$kept" && [ "$(grep -c ' key [12]$' "$kept")" -ge 2 ] ||
        fail "the resumed game's recording is not the whole game: $(tail -3 "$kept")"
    echo "ok: a game closed mid-turn resumes after Enter at the picture it was closed at"
    # Another key at the offer starts as usual, and answers the new game's
    # first question, the level.
    start_game "$work/game" --keypad=off
    eventually 10 grep -q 'closed before its end' "$work/game/out.txt" || fail "no second offer"
    xdotool key question
    wait_for "$work/armies.png" "\"?\" at the offer starts a new game and answers its level question"
    eventually 10 grep -q '^at [0-9]* key ?$' "$kept" || fail "the new game is not the one kept"
    [ "$(grep -c ' key ' "$kept")" = 1 ] || fail "the new game's kept recording holds the old game"
    close_game "the new game"
    echo "ok: another key at the offer starts as usual"
}

# The game of several people so far: the window's recording replayed by the
# headless runner, which stops where the game waits for its next key; its
# dump in $work/now.txt, its screen in $work/now.png.
replay_now() {
    rm -rf "$work/h-now" && cp -r "$work/headless" "$work/h-now"
    "${runner[@]}" --dir "$work/h-now" --script "$rec" --dump "$work/now.txt" \
        --screenshot "$work/now.png" > /dev/null || fail "headless replay of the game so far"
}
dumped() { sed -n "s/^$1 //p" "$work/now.txt" | head -1; }
trimmed() { dumped "$1" | sed 's/^ *//'; }
keys_taken() { grep -c ' key ' "$rec" 2> /dev/null; }
# Whether the window shows the game where the replay stopped: waiting for
# the key that comes next.
at_replay() {
    screenshot
    [ "$(differ "$shot" "$work/now.png")" = 0 ]
}
# Press KEY (an xdotool name) once the game has taken every key before it,
# and wait until it takes this one too.  A key pressed in the moment before
# a prompt flushes the keyboard is lost: while the game has not taken it
# and the window still shows the picture it was pressed at, it is pressed
# again.
give() {  # KEY
    local before i
    before=$(keys_taken)
    import -window "$wid" "$work/given.png"
    xdotool key "$1"
    for i in $(seq 600); do
        [ "$(keys_taken)" -gt "$before" ] && return 0
        if [ $((i % 20)) = 0 ] && unchanged_from "$work/given.png"; then
            [ "$(keys_taken)" -gt "$before" ] && return 0
            xdotool key "$1"
        fi
        sleep 0.1
    done
    fail "the game never took the key $1 (after $before keys)"
}
# The xdotool name of each character of TEXT, one a line.
key_names() { echo -n "$1" | sed 's/./&\n/g' | sed '/^$/d'; }

case_friends() {
    rec=$work/friends.rec
    # The shared first keys: level 4 (the people dealt about evenly) and 3
    # armies at most.
    start_game "$work/game" --keypad=off --players olympians,titans --record "$work/friends.rec"
    eventually 10 test -s "$work/friends.rec" || fail "no recording"
    sed '/ key /,$d' "$work/friends.rec" | grep -qx 'players olympians,titans' ||
        fail "the recording does not name its players: $(head -4 "$work/friends.rec")"
    echo "ok: the recording names its players in its head"
    # The pointer off the window: the title is the prompt's alone.
    xdotool mousemove 1270 1010
    colour_of=(0 1 8 4 2)
    names=('' Olympians Calydonians Argonauts Titans)
    declare -A turns=()
    handovers=0 titled=0
    for step in $(seq 400); do
        kill -0 "$pid" 2> /dev/null || fail "the game ended after $(keys_taken) keys"
        replay_now
        # The window has drawn what the replay drew, and waits for the key.
        for i in $(seq 360); do
            at_replay && break
            [ "$i" = 360 ] && fail "the window never showed the game of $(keys_taken) keys"
            sleep 0.25
        done
        faction=$(dumped CurrentFaction)
        phase=$(dumped phase)
        row4=$(trimmed 'row 4') row5=$(trimmed 'row 5') row6=$(trimmed 'row 6')
        row7=$(trimmed 'row 7') row8=$(trimmed 'row 8')
        if [ "$phase" = PlayerTurn ] || [ "$phase" = TurnStart ]; then
            # Each person's turn is named in the title, whoever plays it.
            name=${names[$faction]}
            xdotool getwindowname "$wid" | grep -q "^Veldoria - $name' turn" ||
                fail "the title does not name the $name' turn: $(xdotool getwindowname "$wid")"
            titled=$((titled + 1))
        fi
        keys=()
        case "$row4|$row5|$row6|$row7|$row8" in
            'LEVEL OF DIFFICULTY|'*) keys=(4) ;;
            'STARTING NUMBER OF|'*) keys=(3) ;;
            *'|DEST/CITY: ?|'*)
                # The first city of the faction whose turn it is; a turn
                # counts when its placement begins.
                turns["$faction:$(dumped TurnCounter)"]=1
                city=$(grep -m1 "^city [0-9]* colour ${colour_of[$faction]} " "$work/now.txt" | cut -d' ' -f2)
                [ -n "$city" ] || fail "faction $faction places but holds no city"
                mapfile -t keys < <(key_names "$city")
                keys+=(Return)
                ;;
            *'|NUM./ARMIES: ?')
                mapfile -t keys < <(key_names "$(echo "$row4" | sed -n 's/.*ARMIES = *\([0-9]*\).*/\1/p')")
                keys+=(Return)
                ;;
            *'|ACTION ?:|'*)
                # Speed 1 first, the computer's turns the shortest paced;
                # then each person passes.
                if [ "$(dumped Speed)" -gt 1 ]; then keys=(s f); else keys=(p); fi
                ;;
            "|${names[$faction]^^}||PRESS ANY KEY|TO PLAY.")
                # The hand-over: the screen names the person whose turn
                # begins, and any key goes on.
                [ "$faction" = 1 ] || [ "$faction" = 4 ] || fail "faction $faction is handed over"
                handovers=$((handovers + 1))
                echo "info: handed over; the title: $(xdotool getwindowname "$wid")"
                # The Titans' first, as the window shows it once the
                # screenshot's notice has faded.
                if [ "$faction" = 4 ] && [ ! -f "$work/handover.png" ]; then
                    import -window "$wid" "$work/noticed.png"
                    eventually 10 changed_from "$work/noticed.png"
                    settled "$work/handover.png"
                fi
                keys=(Return)
                ;;
            *'|PRESS ANY KEY|'*) keys=(Return) ;;
            *) fail "an unforeseen question: $(grep '^row\|^phase' "$work/now.txt" | tr '\n' ' ')" ;;
        esac
        echo "info: $phase of faction $faction: [$row4|$row5|$row6|$row7|$row8]: ${keys[*]}"
        olympians=0 titans=0
        for t in "${!turns[@]}"; do
            case "$t" in 1:*) olympians=$((olympians + 1)) ;; 4:*) titans=$((titans + 1)) ;; esac
        done
        # Three whole rounds: each person's fourth turn has begun.
        [ "$olympians" -ge 4 ] && [ "$titans" -ge 4 ] && break
        for k in "${keys[@]}"; do give "$k"; done
    done
    [ "$olympians" -ge 4 ] && [ "$titans" -ge 4 ] ||
        fail "only $olympians turns of the Olympians and $titans of the Titans were begun"
    echo "ok: two people played three rounds by keyboard, into the fourth: $olympians turns of the Olympians, $titans of the Titans"
    [ "$handovers" -ge 7 ] || fail "only $handovers turns were handed over"
    echo "ok: $handovers turns handed over, the title naming whose turn it is ($titled looks)"
    [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && cp "$work/handover.png" "$VELDORIA_SMOKE_SHOTS/window-handover.png"
    close_game "the friends' game"
    # The recording replays the same game without the option: the players
    # come from its head.
    replays_to "$work/friends.rec" headless "$shot" "the friends' game"
    echo "ok: the friends' recording replays to the same screen without --players"
}

# The keys for the question the game of several people asks now, as the
# runner's replay of $rec shows it (replay_now), into keys; at a hand-over
# screen, handed is set to the faction it names and keys is left empty.
keys_for_now() {
    local faction row4 row5 row6 row7 row8 city
    faction=$(dumped CurrentFaction)
    row4=$(trimmed 'row 4') row5=$(trimmed 'row 5') row6=$(trimmed 'row 6')
    row7=$(trimmed 'row 7') row8=$(trimmed 'row 8')
    keys=() handed=0
    case "$row4|$row5|$row6|$row7|$row8" in
        'LEVEL OF DIFFICULTY|'*) keys=(4) ;;
        'STARTING NUMBER OF|'*) keys=(3) ;;
        *'|DEST/CITY: ?|'*)
            city=$(grep -m1 "^city [0-9]* colour ${colour_of[$faction]} " "$work/now.txt" | cut -d' ' -f2)
            [ -n "$city" ] || fail "faction $faction places but holds no city"
            mapfile -t keys < <(key_names "$city")
            keys+=(Return)
            ;;
        *'|NUM./ARMIES: ?')
            mapfile -t keys < <(key_names "$(echo "$row4" | sed -n 's/.*ARMIES = *\([0-9]*\).*/\1/p')")
            keys+=(Return)
            ;;
        *'|ACTION ?:|'*)
            if [ "$(dumped Speed)" -gt 1 ]; then keys=(s f); else keys=(p); fi
            ;;
        "|${names[$faction]^^}||PRESS ANY KEY|TO PLAY.") handed=$faction ;;
        *'|PRESS ANY KEY|'*) keys=(Return) ;;
        *) fail "an unforeseen question: $(grep '^row\|^phase' "$work/now.txt" | tr '\n' ' ')" ;;
    esac
}

# Wait until the window shows what the runner's replay of $rec shows.
window_at_replay() {
    local i
    for i in $(seq 360); do
        at_replay && return 0
        sleep 0.25
    done
    fail "the window never showed the game of $(keys_taken) keys"
}

# Play side SIDE (a: the Olympians, b: the Titans) in its window until the
# hand-over screen of the other side's faction, whose offer takes Enter:
# sent is set to the file saved.  The side's own hand-over screen (a new
# game's first turn) is played on at this device with another key.
play_side() {  # SIDE
    local side=$1 own other offers step
    own=$([ "$side" = a ] && echo 1 || echo 4)
    other=$([ "$side" = a ] && echo 4 || echo 1)
    offers=0
    for step in $(seq 300); do
        kill -0 "$pid" 2> /dev/null || fail "side $side's game ended after $(keys_taken) keys"
        replay_now
        window_at_replay
        keys_for_now
        if [ "$handed" != 0 ]; then
            # The offer stands over the hand-over screen.
            offers=$((offers + 1))
            eventually 30 test "$(grep -c '^Send the game on to the ' "$work/game/out.txt")" -ge "$offers" ||
                fail "no offer to send the game on at the ${names[$handed]}' hand-over screen"
            grep '^Send the game on to the ' "$work/game/out.txt" | tail -1 |
                grep -q "^Send the game on to the ${names[$handed]}?" ||
                fail "the offer names another: $(grep '^Send' "$work/game/out.txt" | tail -1)"
            if [ "$handed" = "$other" ]; then
                # Enter saves the game as a file in the home's Downloads.
                [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && [ ! -f "$VELDORIA_SMOKE_SHOTS/window-offer-send.png" ] &&
                    quiet "$VELDORIA_SMOKE_SHOTS/window-offer-send.png" 300x160+660+0
                xdotool key Return
                eventually 30 grep -q '^Hand-over saved to ' "$work/game/out.txt" ||
                    fail "Enter at the offer saved no hand-over"
                sent=$(grep '^Hand-over saved to ' "$work/game/out.txt" | tail -1)
                sent=${sent#Hand-over saved to }
                return 0
            fi
            [ "$handed" = "$own" ] || fail "faction $handed is handed over"
            keys=(space)
        fi
        for k in "${keys[@]}"; do give "$k"; done
    done
    fail "side $side never reached the ${names[$other]}' hand-over screen"
}

# The text on the X server's clipboard, as another program pastes it.
clipboard() {
    timeout 5 python3 -c 'import tkinter; r = tkinter.Tk(); r.withdraw(); print(r.clipboard_get())' 2> /dev/null
}
# Whether the clipboard holds the link the file FILE holds.
clipboard_holds() { [ "$(clipboard)" = "$(cat "$1")" ]; }

asks_armies() { named 'STARTING NUMBER OF'; }

# Start side SIDE's window: its own game directory and home, ARGS to the game.
start_side() {  # SIDE ARGS...
    local side=$1
    shift
    export HOME=$work/$side/home XDG_CONFIG_HOME=$work/$side/home/.config
    start_game "$work/$side/game" --keypad=off "$@"
    xdotool mousemove 1270 1010
}

case_handover() {
    colour_of=(0 1 8 4 2)
    names=('' Olympians Calydonians Argonauts Titans)
    local side n id to sent_files=()
    mkdir -p "$work/a/home/Downloads" "$work/b/home/Downloads" "$work/a/game" "$work/b/game"
    cp "$work"/pictures/VELDOR?.OVL "$work/a/game/"
    cp "$work"/pictures/VELDOR?.OVL "$work/b/game/"
    # The Titans' player has a game of their own saved, and a score table:
    # a hand-over game neither reads nor writes them.
    saved_game "$work/b/game" 900
    mkdir -p "$work/won" && cp "$work"/pictures/VELDOR?.OVL "$work/won/"
    "$headless" --dir "$work/won" --script "$source_dir/tests/replay/golden/won-level1.script" \
        > /dev/null || fail "headless run of a won game"
    cp "$work/won/VELDORIA.SCR" "$work/b/game/"
    cp "$work/b/game/VELDORIA.SAV" "$work/b/game/VELDORIA.SCR" "$work/b/"
    rec=$work/s0.rec
    start_side a --players olympians,titans --handover --record "$rec"
    # Closed before its first turn is sent on: the next start of a game
    # played by hand-over offers it, and Enter goes on with it.
    eventually 30 asks_level || fail "no level question: $(xdotool getwindowname "$wid")"
    give 4
    close_game "a game played by hand-over, before anything was sent"
    start_side a --players olympians,titans --handover --record "$rec"
    eventually 30 grep -q 'closed before its first turn was sent on' "$work/game/out.txt" ||
        fail "no offer of the game closed before it was sent on: $(cat "$work/game/out.txt")"
    xdotool key Return
    eventually 30 asks_armies || fail "the game closed before it was sent on did not go on"
    [ "$(ls -d "$work/a/game/GAME-"* | wc -l)" = 1 ] || fail "a second game was begun: $(ls "$work/a/game")"
    echo "ok: a game played by hand-over closed before anything was sent is offered and goes on"
    side=a
    for n in 1 2 3 4; do
        play_side "$side"
        to=$([ "$side" = a ] && echo titans || echo olympians)
        case "$sent" in
            "$work/$side/home/Downloads/veldoria-"????????"-round-"*"-$to.txt") ;;
            *) fail "hand-over $n saved as $sent" ;;
        esac
        [ "$(wc -l < "$sent")" = 1 ] && grep -q '^#game=[A-Za-z0-9_-]*$' "$sent" ||
            fail "hand-over $n is not one #game= line: $(head -c 80 "$sent")"
        id=${sent##*/veldoria-}
        id=${id%%-*}
        ls -d "$work/$side/game/GAME-$id"???????? > /dev/null 2>&1 &&
            [ -s "$work/$side/game/"GAME-$id*/HANDOVER.TXT ] ||
            fail "side $side keeps no hand-over in the game's folder: $(ls "$work/$side/game")"
        echo "ok: hand-over $n saved by side $side: ${sent##*/}"
        sent_files[n]=$sent
        # The link is on the clipboard, to paste into a message.
        if python3 -c 'import tkinter' 2> /dev/null; then
            eventually 10 clipboard_holds "$sent" ||
                fail "the clipboard holds '$(clipboard | head -c 60)', not hand-over $n's link"
            echo "ok: hand-over $n's link is on the clipboard"
        fi
        [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && [ "$n" = 1 ] &&
            quiet "$VELDORIA_SMOKE_SHOTS/window-saved.png" 300x160+660+0
        close_game "side $side after hand-over $n"
        # The other side opens the file it was sent.
        side=$([ "$side" = a ] && echo b || echo a)
        cp "$sent" "$work/$side/home/Downloads/"
        rec=$work/s$n.rec
        start_side "$side" --continue "$work/$side/home/Downloads/${sent##*/}" --record "$rec"
        # The runner replays the hand-over to the receiver's first question,
        # the very picture the window shows.
        rm -rf "$work/h-sent" && cp -r "$work/headless" "$work/h-sent"
        "${runner[@]}" --dir "$work/h-sent" --script "$sent" --dump "$work/sent.txt" \
            --screenshot "$work/sent.png" > /dev/null || fail "the runner refuses hand-over $n"
        grep -qx 'phase PlayerTurn' "$work/sent.txt" &&
            grep -qx "CurrentFaction $([ "$side" = a ] && echo 1 || echo 4)" "$work/sent.txt" ||
            fail "hand-over $n does not replay to side $side's turn: $(grep '^phase\|^CurrentFaction' "$work/sent.txt")"
        wait_for "$work/sent.png" "side $side continues hand-over $n at the runner's last picture of it"
        grep -q 'cannot\|earlier turn\|older than' "$work/game/out.txt" && fail "side $side: $(cat "$work/game/out.txt")"
    done
    [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && quiet "$VELDORIA_SMOKE_SHOTS/window-continued.png" 300x160+660+0
    close_game "side $side after the last hand-over"
    # The last hand-over watched: --replay takes the file as it was sent.
    start_game "$work/$side/game" --replay "$sent" --pace=instant
    wait_for "$work/sent.png" "--replay of the last hand-over ends on the runner's picture of it"
    kill -TERM "$pid"
    wait_exit 10 "the watch of a hand-over closed"
    cmp -s "$work/b/VELDORIA.SAV" "$work/b/game/VELDORIA.SAV" &&
        cmp -s "$work/b/VELDORIA.SCR" "$work/b/game/VELDORIA.SCR" ||
        fail "the hand-over game touched the Titans' player's own saved game or score table"
    [ ! -e "$work/b/game/VELDORIA.RUN" ] && [ ! -e "$work/a/game/VELDORIA.RUN" ] ||
        fail "a hand-over game was kept in the place of the player's own"
    echo "ok: four hand-overs between two game directories; the player's own files untouched"

    # The Titans' side, which sent hand-over 4, is sent hand-over 2 again: it
    # opens with a warning that stands until a key, and that key is the
    # game's.
    local notices=300x160+660+0
    rec=$work/s5.rec
    start_side b --continue "${sent_files[2]}" --record "$rec"
    eventually 30 grep -q 'older than the one last sent or opened here' "$work/game/out.txt" ||
        fail "no warning for an older hand-over: $(cat "$work/game/out.txt")"
    # The game's first question, as the runner's replay of the hand-over
    # draws it; the screenshots' own notices pass over the warning.
    rm -rf "$work/h-sent" && cp -r "$work/headless" "$work/h-sent"
    "${runner[@]}" --dir "$work/h-sent" --script "${sent_files[2]}" --screenshot "$work/sent.png" \
        > /dev/null || fail "the runner refuses hand-over 2"
    wait_for "$work/sent.png" "side b opens hand-over 2 again at its first question"
    # Longer than a notice that fades stands (2.5 s): the warning stays.
    quiet "$work/warned.png" "$notices"
    [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && cp "$work/warned.png" "$VELDORIA_SMOKE_SHOTS/window-warning.png"
    grep -q 'closed in the middle of a turn' "$work/game/out.txt" &&
        fail "a kept turn was offered for an older hand-over"
    xdotool key 1
    eventually 10 crop_changed "$work/warned.png" "$notices" || fail "the warning stayed after a key"
    eventually 10 named 'DEST/CITY: ? 1' || fail "the key that ended the warning is not the game's"
    echo "ok: an older hand-over opens with a warning that stands until a key, the game's"
    close_game "the older hand-over, closed mid-turn"
    # Opened again as it was last opened here: the turn closed in its middle
    # is offered, and Enter goes on with it.
    rec=$work/s6.rec
    start_side b --continue "${sent_files[2]}" --record "$rec"
    eventually 30 grep -q 'closed in the middle of a turn' "$work/game/out.txt" ||
        fail "no offer of the turn closed in its middle: $(cat "$work/game/out.txt")"
    [ -n "${VELDORIA_SMOKE_SHOTS:-}" ] && quiet "$VELDORIA_SMOKE_SHOTS/window-offer-turn.png" 300x160+660+0
    grep -q 'older than\|earlier turn' "$work/game/out.txt" && fail "a warning for the same hand-over"
    xdotool key Return
    eventually 30 named 'DEST/CITY: ? 1' || fail "the kept turn did not go on: $(xdotool getwindowname "$wid")"
    close_game "the kept turn"
    echo "ok: a turn closed in its middle is offered when its hand-over is opened again"
}

case_from_page() {
    colour_of=(0 1 8 4 2)
    names=('' Olympians Calydonians Argonauts Titans)
    [ -s "${VELDORIA_SENT:-}" ] && [ -n "${VELDORIA_SENT_BACK:-}" ] ||
        fail "VELDORIA_SENT and VELDORIA_SENT_BACK name no link and no file for the one sent back"
    mkdir -p "$work/b/home/Downloads" "$work/b/game"
    cp "$work"/pictures/VELDOR?.OVL "$work/b/game/"
    rec=$work/b.rec
    start_side b --continue "$VELDORIA_SENT" --record "$rec"
    rm -rf "$work/h-sent" && cp -r "$work/headless" "$work/h-sent"
    "${runner[@]}" --dir "$work/h-sent" --script "$VELDORIA_SENT" --screenshot "$work/sent.png" \
        > /dev/null || fail "the runner refuses the page's link"
    wait_for "$work/sent.png" "the window opens the page's link at the runner's last picture of it"
    play_side b
    cp "$sent" "$VELDORIA_SENT_BACK" || fail "the file sent back cannot be copied"
    echo "ok: the window sent the game back as ${sent##*/}"
    close_game "the window after sending the game back"
}

case_carried() {
    # The player's folder: a saved game, and the score table of a game won.
    "$headless" --dir "$work/headless" --script "$source_dir/tests/replay/golden/won-level1.script" \
        > /dev/null || fail "headless run of a won game"
    saved_game "$work/own" 60  # city 1 holds out until the player's turn
    cp "$work/headless/VELDORIA.SCR" "$work/own/"
    cp -r "$work/own" "$work/own-before"
    start_game "$work/own" --keypad=off --record "$work/own.rec"
    wait_for "$work/saved.png" "the saved-game dialog" "$message"
    play_saved_until action
    close_game "the loaded game at its prompt"
    grep -q '^carry VELDORIA.SAV ' "$work/own.rec" && grep -q '^carry VELDORIA.SCR ' "$work/own.rec" ||
        fail "the recording carries no saved game and score table: $(cut -c1-40 "$work/own.rec" | head -5)"
    first=$(grep -m1 -E '^(at|poll) [0-9]+ key ' "$work/own.rec")
    case "$first" in *' key l' | *' key L') ;; *) fail "the recording starts with '$first', not L" ;; esac
    echo "ok: the recording starts with L and carries the folder's saved game and score table"

    # The runner: in a fresh folder, as the recording made before carried
    # files (no carry line) in its own folder as it was.
    mkdir -p "$work/fresh"
    cp "$work"/pictures/VELDOR?.OVL "$work/fresh/"
    "$headless" --dir "$work/fresh" --script "$work/own.rec" --dump "$work/fresh.dump" \
        --screenshot "$work/fresh.png" > /dev/null || fail "headless replay in a fresh folder"
    grep -v '^carry ' "$work/own.rec" > "$work/old.rec"
    "$headless" --dir "$work/own-before" --script "$work/old.rec" --dump "$work/own.dump" \
        > /dev/null || fail "headless replay in its own folder"
    cmp -s "$work/fresh.dump" "$work/own.dump" ||
        fail "the dump in a fresh folder differs from its own folder's: $(diff "$work/own.dump" "$work/fresh.dump" | head -5)"
    [ "$(differ "$shot" "$work/fresh.png")" = 0 ] || fail "the replay in a fresh folder ends on another picture"
    cmp -s "$work/fresh/VELDORIA.SAV" "$work/own-before/VELDORIA.SAV" ||
        fail "the fresh work folder did not take the saved game carried"
    echo "ok: the runner replays it in a fresh folder to its own folder's dump and the window's picture"

    # --replay in a fresh folder ends on the window's own picture.
    mkdir -p "$work/watch"
    start_game "$work/watch" --replay "$work/own.rec" --pace=instant
    wait_for "$shot" "--replay in a fresh folder ends on the window's own picture"
    gone() { ! kill -0 "$pid" 2> /dev/null; }
    for i in 1 2 3; do
        gone && break
        xdotool key Escape
        eventually 3 gone && break
    done
    wait_exit 5 "Esc at the end of the watch"
    ls "$work/watch" | grep -q 'VELDORIA\.\(SAV\|SCR\|CHR\)' &&
        fail "the watch wrote the game's files into its folder: $(ls "$work/watch")"
    echo "ok: --replay in a fresh folder plays the loaded game, writing none of the game's files"

    # Refused before any window opens: a carried file damaged, and a run
    # that read a saved game it does not carry.
    sed '0,/^carry VELDORIA.SAV /s/\(^carry VELDORIA.SAV [0-9]* [0-9a-f]* ...\)./\1A/' \
        "$work/own.rec" > "$work/damaged.rec"
    sed 's/^\(at [0-9]* key l\)$/uncarried VELDORIA.SAV\n\1/' "$work/own.rec" > "$work/uncarried.rec"
    cmp -s "$work/own.rec" "$work/damaged.rec" && fail "the damaged recording is not damaged"
    for rec in damaged uncarried; do
        SDL_AUDIODRIVER=dummy "$game" --dir "$work/watch" --replay "$work/$rec.rec" > "$work/$rec.txt" 2>&1
        status=$?
        [ "$status" = 2 ] || fail "the $rec recording: status $status, not 2"
    done
    grep -q "is damaged: line 3: the file VELDORIA.SAV it carries is damaged" "$work/damaged.txt" ||
        fail "the damaged carried file: $(cat "$work/damaged.txt")"
    grep -q "cannot be watched: it reads a saved game it does not carry" "$work/uncarried.txt" ||
        fail "the uncarried saved game: $(cat "$work/uncarried.txt")"
    echo "ok: a damaged carried file and an uncarried saved game are refused with a message"
}

declare -F "case_$case" > /dev/null || { echo "smoke.sh: no case '$case'"; exit 2; }
"case_$case"
echo "PASS: $case"
