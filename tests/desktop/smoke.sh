#!/bin/bash
# The desktop game in a real window under a virtual X server with no window
# manager: start it in a fresh directory, answer the title's questions with
# synthetic key presses, and check the window's pictures against the headless
# host's screenshots of the same moments, the window's first size, the 4:3
# shape of the picture, full screen and resizing, placement by clicking a
# city and "<A>" clicked at the command prompt (checked in the replayed
# recording), the chronicle opened (F4) and closed (Esc) at the command
# prompt, and a quick, clean exit when the window is closed.  A second game loads a saved game in which the
# player is soon eliminated and watches the computer factions at full speed:
# the window shows their game as it goes, "#" reaches the quit options, and
# the recording replays exactly.
#
#   smoke.sh VELDORIA HEADLESS SOURCE_DIR [MAPGEN]
#
# Exit 0 passed, 1 failed, 77 skipped (no pictures to play with).  The whole
# run is bounded to about 170 seconds whatever happens.
set -u
source "$(dirname "$0")/window_lib.sh"
under_xvfb 170 "$@"
needs xdotool convert import cmp

game=$1
headless=$2
source_dir=$3
mapgen=${4:-}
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

expected level "# the level question"
expected armies "key ?"
expected first "key ?" "key 3"

# The window system's libraries (X, Mesa, D-Bus) keep allocations until the
# process ends; leak checking of the real window says nothing about our code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The sound goes to a file through SDL's disk driver, whose thread sleeps a
# whole minute in the device: like a sound server that holds the audio thread,
# it must not keep the game alive once its window closes.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" SDL_DISKAUDIODELAY=60000 \
    "$game" --dir "$work/game" --keypad=off --record "$work/game.rec" > "$work/game/out.txt" 2>&1 &
pid=$!
find_window 10

if [ "$installed" = 1 ]; then
    for f in VELDOR1.OVL VELDOR2.OVL VELDOR3.OVL; do
        cmp -s "$work/game/$f" "$work/pictures/$f" || fail "$f was not installed"
    done
    echo "ok: pictures installed on first start"
fi

wait_for "$work/level.png" "the level question, pixel for pixel"
# The window's title offers the prompt as text.
xdotool getwindowname "$wid" | grep -q '^Veldoria - LEVEL OF DIFFICULTY; 1,2,3,4,5,6,7,?; ' ||
    fail "the title does not offer the level question: $(xdotool getwindowname "$wid")"
echo "ok: the window's title offers the prompt: $(xdotool getwindowname "$wid")"

# The first window: the largest 4:3 size in quarter steps of 640 x 480
# within 85% of the 1280 x 1024 screen.
size_is 960 720 "the first window"
box_is 960 720 0 0 "the first window is 960 x 720 and shows the picture at 4:3"

# "?" (Shift and the slash key) answers the level question: the character
# comes from the keyboard layout.
xdotool key question
wait_for "$work/armies.png" "\"?\" taken; the army question, pixel for pixel"
xdotool key 3
# The deal depends on the time of day; the message area does not.
wait_for "$work/first.png" "the first-player prompt's message area" 157x50+301+17

# Idle: the game waits for a key; measure what it costs (reported only).
ticks=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 3
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
echo "info: idle CPU while waiting for a key: $(( (after - before) * 1000 / (3 * ticks) ))/1000 of a core"

# Full screen on and off with no window manager, then a wide window: the
# window covers the screen and back, the picture stays 4:3, letterboxed, and
# the game keeps running.  The game is waiting for any key here, so had
# Alt+Enter or F11 reached it, the first-player draw would have started and
# the message area would no longer match.
xdotool key alt+Return
size_is 1280 1024 "full screen"
box_is 1280 960 0 32 "full screen (Alt+Enter) covers the screen, picture letterboxed"
xdotool key F11
size_is 960 720 "back from full screen"
box_is 960 720 0 0 "back from full screen (F11), the window as it was"
xdotool windowsize "$wid" 1000 500
box_is 667 500 166 0 "resized window letterboxes the picture"
wait_for "$work/first.png" "the game still answers after fullscreen and resize" 157x50+301+17

# Play on with the mouse: click an Olympian city at each placement (the
# count typed: "1" and Enter), then click "<A>" at the command prompt.  The
# keypad is off here, so the picture stays where the white frame shows it.
city_x=(0) city_y=(0)
while read -r c x y; do
    [ "$c" = "#" ] || { city_x[c]=$x; city_y[c]=$y; }
done < "$source_dir/tests/support/city_points.txt"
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
point_at $((city_x[17] + 4)) $((city_y[17] + 4))
eventually 10 outlined_over 0 || fail "no neighbours outlined once the deal is drawn"
eventually 5 named '^Veldoria - city 17: .* region (+6 held whole)' ||
    fail "the dealt city is not named: $(xdotool getwindowname "$wid")"
echo "ok: once dealt, the city pointed at is named and its neighbours outlined"
expected place "key ?" "key 3" "key Enter"
# The game waits for any key: a click anywhere on the picture (here the sea
# in its corner) is that key.
click_at 12 12
for i in $(seq 120); do
    row_shows "$work/place.png" 40 && break
    sleep 0.25
done
row_shows "$work/place.png" 40 || fail "a click on the sea at \"PRESS ANY KEY\" did not go on"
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
# F4 at the command prompt: the chronicle over the whole window, a picture
# of its own; Esc brings the game's picture back unchanged, and the game
# goes on as if the view had never opened (the recording below replays).
# The window's own notices (the last screenshot's) fade first: the picture
# is taken once two looks a moment apart agree.
import -window "$wid" "$work/prompt.png"
for i in $(seq 40); do
    sleep 0.25
    import -window "$wid" "$work/still.png"
    [ "$(differ "$work/still.png" "$work/prompt.png")" = 0 ] && break
    mv "$work/still.png" "$work/prompt.png"
done
xdotool key F4
for i in $(seq 40); do
    sleep 0.25
    import -window "$wid" "$work/chronicle.png"
    [ "$(differ "$work/chronicle.png" "$work/prompt.png")" != 0 ] && break
done
[ "$(differ "$work/chronicle.png" "$work/prompt.png")" != 0 ] || fail "F4 shows the game's picture"
xdotool key Right Left Escape
# A loaded machine may take a while to show the game again: look until the
# picture is back, for up to ten seconds.
for i in $(seq 40); do
    sleep 0.25
    import -window "$wid" "$work/back.png"
    d=$(differ "$work/back.png" "$work/prompt.png")
    [ "$d" = 0 ] && break
done
[ "$d" = 0 ] || fail "after Esc the window differs from the game's picture in $d bytes"
echo "ok: F4 at the command prompt shows the chronicle; Esc brings the game's picture back unchanged"
# The command prompt's hint row, then "<A>" clicked: the attack's question.
click_at $(((38 + 1) * 8 + 4)) $((6 * 8 + 4))
sleep 0.5
screenshot

close_game "first game"

# The recording plays the same game again in the headless host: the deal
# (drawn from the clock) and all, to the last pixel of the last screenshot.
[ -f "$work/game.rec" ] || fail "no recording written"
rm -rf "$work/h-replay" && cp -r "$work/headless" "$work/h-replay"
"$headless" --dir "$work/h-replay" --script "$work/game.rec" --dump "$work/dump.txt" \
    --screenshot "$work/replayed.png" > /dev/null || fail "headless replay of the recording"
d=$(differ "$shot" "$work/replayed.png")
[ "$d" = "0" ] || fail "the replayed recording differs from the window in $d bytes"
echo "ok: the recording replays to the same screen"
# The clicks are plain keys in the recording: the city's number and Enter,
# and "A"; the replayed game asks for the city to attack.
grep -q "^phase PlayerTurn" "$work/dump.txt" || fail "the replayed game is not in the player's turn"
grep -q "^Reinforcements $placed\$" "$work/dump.txt" ||
    fail "the replay placed other than $placed armies: $(grep Reinforcements "$work/dump.txt")"
grep -q "^city $olympian colour 1 " "$work/dump.txt" || fail "city $olympian is not the Olympians'"
tail -n 1 "$work/game.rec" | grep -q 'key A$' || fail "the last key taken is not A: $(tail -n 1 "$work/game.rec")"
grep ' key ' "$work/game.rec" | sed -n 3p | grep -q 'key Enter$' ||
    fail "the click at \"PRESS ANY KEY\" is not Enter: $(grep ' key ' "$work/game.rec" | sed -n 3p)"
echo "ok: the clicks replay as keys: $placed placements on $olympian, then A"

# The window's size lasts: kept in the settings file when the game ended,
# and the next start opens the window at that size.
grep -qx 'width = 1000' "$work/game/veldoria.conf" && grep -qx 'height = 500' "$work/game/veldoria.conf" &&
    grep -qx 'fullscreen = no' "$work/game/veldoria.conf" ||
    fail "the settings file does not keep the window: $(cat "$work/game/veldoria.conf" 2>&1)"
SDL_AUDIODRIVER=dummy "$game" --dir "$work/game" > "$work/game/out.txt" 2>&1 &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Veldoria' | head -1)
[ -n "$wid" ] || fail "no window at the restart"
size_is 1000 500 "the restarted window"
echo "ok: the restarted game opens its window at the kept 1000 x 500"
# The keypad on auto: the click that first brings it up does not move the
# picture, whose place beside the keypad is kept from the start.
for i in $(seq 40); do
    xdotool getwindowname "$wid" | grep -q 'LEVEL OF DIFFICULTY' && break
    sleep 0.25
done
sleep 0.3
read -r w0 h0 x0 y0 <<< "$(picture_box)"
cp "$work/window.png" "$work/before-pad.png"
xdotool mousemove --window "$wid" $((x0 + 6)) $((y0 + 6)) click 1
# changed_from PICTURE: the window, looked at again, differs from PICTURE.
changed_from() {
    import -window "$wid" "$work/window.png"
    [ "$(differ "$1" "$work/window.png")" != 0 ]
}
eventually 10 changed_from "$work/before-pad.png" || fail "the click brought no keypad"
[ "$(differ "$work/before-pad.png" "$work/window.png" "${w0}x${h0}+${x0}+${y0}")" = 0 ] ||
    fail "the picture at ${w0}x${h0}+${x0}+${y0} moved or changed when the keypad came"
echo "ok: the keypad comes at the first click and the picture stays at ${w0}x${h0}+${x0}+${y0}"
# Shrunk below the least size the settings accept: the size kept is that
# least size, and the next start takes its own file.
xdotool windowsize "$wid" 200 100
sleep 0.5
close_game "restarted game"
grep -qx 'width = 320' "$work/game/veldoria.conf" && grep -qx 'height = 240' "$work/game/veldoria.conf" ||
    fail "a window shrunk to 200 x 100 was kept as: $(grep -E 'width|height' "$work/game/veldoria.conf")"
echo "ok: a window shrunk below 320 x 240 is kept as 320 x 240"

# A file that asks for more than the screen (a width below the least, a
# height past the most), with a mistyped line: the window opens on the
# 1280 x 1024 screen in its own 4:3 shape, the bad line is said once, and
# the next change is kept with that size and the bad line as a comment.
sed -i -e 's/^width = .*/width = 50/' -e 's/^height = .*/height = 99999/' \
    -e 's/^volume = .*/volume = 10O/' "$work/game/veldoria.conf"
SDL_AUDIODRIVER=dummy "$game" --dir "$work/game" > "$work/game/out.txt" 2>&1 &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Veldoria' | head -1)
[ -n "$wid" ] || fail "no window at the start with a huge size"
shots=0
size_is 1280 960 "a 50 x 99999 file"
echo "ok: a 50 x 99999 file opens the window at 1280 x 960, the screen's largest 4:3"
# The bad line is said in the window too, for a few seconds; so is every
# window key, and the game's own screen (F12) never shows a notice.
import -window "$wid" "$work/notice1.png"
sleep 4
import -window "$wid" "$work/notice2.png"
[ "$(differ "$work/notice1.png" "$work/notice2.png")" != 0 ] ||
    fail "the settings file's bad line was not noticed in the window"
echo "ok: the settings file's bad line is noticed in the window, and the notice fades"
screenshot
plain=$shot
sleep 4
import -window "$wid" "$work/notice2.png"
xdotool key F5
eventually 3 changed_from "$work/notice2.png" || fail "F5 showed no notice"
screenshot
[ "$(differ "$plain" "$shot")" = 0 ] || fail "a notice reached the game's screen"
echo "ok: F5 shows its notice over the picture, never in the game's screen"
xdotool key F8
sleep 0.3
close_game "the game with a huge size"
told=$(grep -c "volume '10O'" "$work/game/out.txt")
[ "$told" = 1 ] || fail "the bad line was told $told times, not once: $(cat "$work/game/out.txt")"
grep -qx 'palette = accessible' "$work/game/veldoria.conf" && grep -qx '# volume = 10O' "$work/game/veldoria.conf" &&
    grep -qx 'width = 1280' "$work/game/veldoria.conf" && grep -qx 'height = 960' "$work/game/veldoria.conf" ||
    fail "the change after a bad line was not kept whole: $(cat "$work/game/veldoria.conf")"
echo "ok: a bad line is told once, kept as a comment, and the next change is kept"

# ---- Watching the computer factions at full speed.
# A saved game: the Olympians hold city 1 with 1 army beside two cities of
# 60; the three computer factions share the rest, 20 armies each.
mkdir -p "$work/fast" "$work/headless-save"
{
    printf ' 1 \r\n 3 \r\n'
    for c in $(seq 43); do
        colour=$((c % 3 == 0 ? 8 : c % 3 == 1 ? 4 : 2)) armies=20
        [ "$c" = 2 ] || [ "$c" = 3 ] && armies=60
        [ "$c" = 1 ] && colour=1 armies=1
        printf ' %-13s %d \r\n' "$colour" "$armies"
    done
    printf ' 10 \r\n 20 \r\n 30 \r\n'
} > "$work/headless-save/VELDORIA.SAV"
cp "$work"/pictures/VELDOR?.OVL "$work/headless-save/"
cp "$work"/headless-save/* "$work/fast/"
message=157x50+301+17
scores=331x161+160+160  # the scoreboard's window
base=headless-save
expected saved "# the saved-game dialog"
expected decide "key L"
expected placing "clock 10:00:00.00" "key L" "key Space"
expected action "clock 10:00:00.00" "key L" "key Space" "key 1" "key Enter" "key 2" "key Enter"
expected eliminated "clock 10:00:01.00" "key L" "key Space"
expected quitting "clock 10:00:01.00" "key L" "key Space" "key 3" "poll 1 key #"
expected scoreboard "clock 10:00:01.00" "key L" "key Space" "key 3"
base=

# Started in full screen with integer scaling: the 1280 x 1024 screen is too
# small for whole-number scales close to 4:3, so the sharp picture is drawn
# instead, and that is said once on stderr.
SDL_AUDIODRIVER=dummy "$game" --dir "$work/fast" --fullscreen --scale=integer --keypad=off \
    --record "$work/fast.rec" > "$work/game/out.txt" 2>&1 &
pid=$!
shots=0
wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Veldoria' | head -1)
[ -n "$wid" ] || fail "no window for the second game"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
wait_for "$work/saved.png" "the saved-game dialog" "$message"
size_is 1280 1024 "--fullscreen"
box_is 1280 960 0 32 "--fullscreen --scale=integer on a small screen: the sharp 4:3 picture"
told=$(grep -c 'too small for whole-number scales' "$work/game/out.txt")
[ "$told" = 1 ] || fail "the fallback to the sharp picture was told $told times, not once"
echo "ok: the fallback is told once on stderr"

xdotool key l
# The computer factions may play before the player; the player places the
# two new armies on city 1 and passes, until the dialog comes.  A prompt
# still showing a while after its keys had them flushed: they go again.
for i in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before the player was eliminated"
    screenshot
    [ "$(differ "$shot" "$work/eliminated.png" "$message")" = 0 ] && break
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
[ "$(differ "$shot" "$work/eliminated.png" "$message")" = 0 ] || fail "the player was never eliminated"
echo "ok: the eliminated dialog"

# 3 watches at full speed.  Each turn boundary is shown for about a frame, so
# half a second later the computer's game is still going and "#" reaches the
# quit options; 3 there goes on watching at full speed.
start=$(date +%s%N)
xdotool key 3
sleep 0.5
xdotool key numbersign
paused=$(date +%s%N)
wait_for "$work/quitting.png" "\"#\" half a second into the fast game opens the quit options" "$message"
resumed=$(date +%s%N)
xdotool key 3
# The window shows the game as it goes: count the different pictures seen
# until the scoreboard.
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

# A game killed outright keeps its recording up to the last key it took.
mkdir -p "$work/game-killed" && cp "$work"/pictures/VELDOR?.OVL "$work/game-killed/"
shots=0
"$game" --dir "$work/game-killed" --keypad=off --record "$work/killed.rec" \
    > "$work/game/out.txt" 2>&1 &
pid=$!
find_window 10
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
echo "PASS"
