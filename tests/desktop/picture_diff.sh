# Sourced by the window tests: comparing the window's pictures with the
# headless runner's.  Needs $work; wait_for also needs $pid, fail and a
# screenshot function that sets $shot to the window's newest screenshot.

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

# Take screenshots until one matches the expected picture (or its crop).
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
