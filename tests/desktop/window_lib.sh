# Sourced by the window tests (the desktop smoke test, the watch and the
# Wine smoke test): finding the game's window, pressing a key until the game
# answers it, waiting for the game to end, and comparing the window's
# pictures with the headless runner's.  Needs $work and a fail function;
# the window functions also use $pid and $wid.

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
