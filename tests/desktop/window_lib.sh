# Sourced first by the window tests (the desktop smoke test, the watch and
# the Wine smoke test): running under a virtual X server, the scratch
# folder, finding the game's window, pressing a key until the game answers
# it, waiting for the game to end, and comparing the window's pictures with
# the headless runner's.  The window functions use $pid and $wid;
# expected and replays_to run the headless runner as the array runner says.

# The first time through, run the test again under a virtual X server of
# its own, the whole run bounded to SECONDS.  The display number comes from
# a random start: two xvfb-run -a starting at once can pick the same one.
under_xvfb() {  # SECONDS ARGS...
    [ -n "${VELDORIA_SMOKE_INNER:-}" ] && return
    export VELDORIA_SMOKE_INNER=1
    local seconds=$1
    shift
    exec timeout -k 5 "$seconds" xvfb-run -a -n $((200 + RANDOM % 600)) \
        -s "-screen 0 1280x1024x24" "$0" "$@"
}

# Skipped (77) without one of the tools.
needs() {  # TOOL...
    local tool
    for tool; do
        command -v "$tool" > /dev/null || { echo "SKIP: no $tool"; exit 77; }
    done
}

# The scratch folder $work, removed at the end (kept, and named, with
# VELDORIA_SMOKE_KEEP set), the game killed then if it still runs, and a
# test's own more_cleanup run when it has one.  fail shows the game's
# output, $work/OUTPUT.
start_work() {  # OUTPUT
    work=$(mktemp -d)
    game_out=$work/$1
    pid=
    shots=0  # the screenshots the game has said it saved
    shot=    # the newest one
    trap cleanup EXIT
}
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null
    declare -F more_cleanup > /dev/null && more_cleanup
    [ -n "${VELDORIA_SMOKE_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
fail() {
    echo "FAIL: $*"
    [ -f "$game_out" ] && sed 's/^/  game: /' "$game_out"
    exit 1
}

# The headless runner's screen at a moment: the game run on a script until
# it waits for the next key, in a copy of $work/headless (or of
# $work/$base), saved as $work/NAME.png.
expected() {  # NAME SCRIPT-LINES...
    local name=$1
    shift
    printf '%s\n' "$@" > "$work/$name.script"
    rm -rf "$work/h-$name" && cp -r "$work/${base:-headless}" "$work/h-$name"
    "${runner[@]}" --dir "$work/h-$name" --script "$work/$name.script" \
        --screenshot "$work/$name.png" > /dev/null || fail "headless run $name"
}

# A recording replayed by the headless runner in a copy of $work/FROM ends
# on the picture given.
replays_to() {  # RECORDING FROM PICTURE WHAT
    local d
    rm -rf "$work/h-replay" && cp -r "$work/$2" "$work/h-replay"
    "${runner[@]}" --dir "$work/h-replay" --script "$1" --screenshot "$work/replayed.png" \
        > /dev/null || fail "headless replay of $4"
    d=$(differ "$3" "$work/replayed.png")
    [ "$d" = "0" ] || fail "$4 replays to another screen ($d bytes differ)"
}

# The game's window, found by its title once it shows; sets wid.
find_window() {  # SECONDS
    wid=$(timeout "$1" xdotool search --sync --onlyvisible --name '^Veldoria' | head -1)
    [ -n "$wid" ] || fail "no window"
    xdotool windowfocus --sync "$wid" 2> /dev/null || true
}

# Press KEY until FILE holds more lines matching PATTERN than $shots: a key
# pressed while the window was not yet taking keys is pressed again every
# three seconds, for up to fifteen.  Sets shots to the number of such lines
# and line to the newest; returns 1 when none came.
press_for_line() {  # KEY FILE PATTERN
    local i n
    for i in $(seq 150); do
        if [ $((i % 30)) = 1 ]; then
            xdotool windowfocus "$wid" 2> /dev/null
            xdotool key "$1"
        fi
        n=$(grep -c "$3" "$2" 2> /dev/null)
        if [ "${n:-0}" -gt "$shots" ]; then
            shots=$n
            line=$(grep "$3" "$2" | tail -1 | tr -d '\r')
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Wait up to SECONDS for the game to end, then check its status is 0 (or
# one of the statuses named after WHAT); sets status.
wait_exit() {  # SECONDS WHAT [ALSO...]
    local i seconds=$1 what=$2
    shift 2
    for i in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2> /dev/null && fail "the game did not end on $what"
    wait "$pid"
    status=$?
    pid=
    for i in 0 "$@"; do [ "$status" = "$i" ] && return; done
    fail "exit status $status after $what"
}

# differ A B [CROP] prints the number of colour bytes in which two pictures
# differ (of an optional crop), compared as plain 8-bit RGB whatever the PNG
# flavour, or "unreadable".
differ() {
    local crop=()
    [ -n "${3:-}" ] && crop=(-crop "$3" +repage)
    convert "$1" "${crop[@]}" -depth 8 rgb:"$work/a.rgb" || { echo unreadable; return; }
    convert "$2" "${crop[@]}" -depth 8 rgb:"$work/b.rgb" || { echo unreadable; return; }
    cmp -l "$work/a.rgb" "$work/b.rgb" 2>&1 | wc -l
}

# Take screenshots until one matches the expected picture (or its crop);
# needs a screenshot function that sets $shot to the window's newest one.
wait_for() {  # EXPECTED.png WHAT [CROP]
    local i d
    for i in $(seq 40); do
        kill -0 "$pid" 2> /dev/null || fail "the game ended while waiting for $2"
        screenshot
        d=$(differ "$shot" "$1" "${3:-}")
        [ "$d" = "0" ] && { echo "ok: $2"; return; }
        sleep 0.25
    done
    fail "$2: the window's picture differs from the headless runner's in $d bytes"
}

# Whether COMMAND succeeds within about SECONDS, looked at every quarter
# second: what the window shows after a key or a move, on a machine that
# may be loaded.
eventually() {  # SECONDS COMMAND...
    local tries=$(($1 * 4)) i
    shift
    for i in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.25
    done
    "$@"
}
