# Sourced by the window tests: differ A B [CROP] prints the number of colour
# bytes in which two pictures differ (of an optional crop), compared as plain
# 8-bit RGB whatever the PNG flavour, or "unreadable".  Needs $work.
differ() {
    local crop=()
    [ -n "${3:-}" ] && crop=(-crop "$3" +repage)
    convert "$1" "${crop[@]}" -depth 8 rgb:"$work/a.rgb" || { echo unreadable; return; }
    convert "$2" "${crop[@]}" -depth 8 rgb:"$work/b.rgb" || { echo unreadable; return; }
    cmp -l "$work/a.rgb" "$work/b.rgb" 2>&1 | wc -l
}
