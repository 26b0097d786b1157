#!/bin/bash
# The Windows uninstaller and the player's own files under Wine, in a real
# window on a virtual X server: the game installed silently, a saved game
# put in %APPDATA%\veldoria as the game would, then uninstalled three ways.
# Silently it keeps the player's files; shown, it asks whether to keep them,
# and the answer it gives by itself (Enter) keeps them, "No" deletes them.
#
#   wine_uninstall.sh INSTALLER WINE_RUN PREFIX
#
# PREFIX is the Wine prefix, made on first use while the virtual display is
# up.  Exit 0 passed, 1 failed, 77 skipped; bounded to about 240 seconds.
set -u
source "$(dirname "$0")/window_lib.sh"
under_xvfb 240 "$@"
needs xdotool

installer=$1
wine_run=$2
prefix=$3
start_work out.txt
more_cleanup() { WINEPREFIX=$prefix wineserver -k 2> /dev/null; }
wine() { VELDORIA_WINEPREFIX=$prefix "$wine_run" "$@"; }

installed=$prefix/drive_c/Veldoria
appdata=$prefix/drive_c/users/$(id -un)/AppData/Roaming/veldoria

# The uninstaller's windows on the screen now: its own, and its question.
windows() { xdotool search --onlyvisible --name '^Veldoria Uninstall' 2> /dev/null | wc -l; }
# Wait up to SECONDS until there are COUNT of them.
wait_windows() {  # COUNT SECONDS WHAT
    local i
    for i in $(seq $(($2 * 10))); do
        [ "$(windows)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$3"
}
# Press KEY in the uninstaller's newest window.
press() {  # KEY
    local w
    w=$(xdotool search --onlyvisible --name '^Veldoria Uninstall' | tail -1)
    xdotool windowfocus --sync "$w" 2> /dev/null || true
    xdotool key "$1"
}
# The uninstaller copies itself away and finishes in the background: wait
# until the game's folder is gone.
wait_uninstalled() {  # WHAT
    local i
    for i in $(seq 100); do
        [ -e "$installed/veldoria.exe" ] || return 0
        sleep 0.2
    done
    fail "the game is still installed after $1"
}
install() {
    wine "$installer" /S '/D=C:\Veldoria' > "$work/out.txt" 2>&1 || fail "the installer failed"
    [ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
    mkdir -p "$appdata"
    printf 'a saved game' > "$appdata/VELDORIA.SAV"
}
kept() {  # WHAT
    [ "$(cat "$appdata/VELDORIA.SAV" 2> /dev/null)" = "a saved game" ] ||
        fail "$1 deleted the player's files"
}

wine cmd /c exit 0 || fail "no Wine prefix"

install
wine "$installed/Uninstall.exe" /S > "$work/out.txt" 2>&1
wait_uninstalled "a silent uninstall"
kept "a silent uninstall"
echo "ok: a silent uninstall keeps the player's files"

# Shown: the confirmation page (Enter uninstalls), the question, the last
# page (Enter closes it).
uninstall_answering() {  # KEY WHAT
    install
    wine "$installed/Uninstall.exe" > "$work/out.txt" 2>&1 &
    wait_windows 1 60 "no uninstaller window"
    press Return
    wait_windows 2 60 "the uninstaller did not ask about the player's files"
    press "$1"
    wait_windows 1 30 "the question stayed after $2"
    wait_uninstalled "$2"
    # The last page's Close button takes Enter once the uninstall is done.
    local i
    for i in $(seq 300); do
        [ "$(windows)" = 0 ] && return
        [ $((i % 20)) = 1 ] && press Return
        sleep 0.1
    done
    fail "the uninstaller's window stayed after $2"
}
uninstall_answering Return "the answer given by itself"
kept "the answer given by itself"
echo "ok: the uninstaller asks, and keeps the player's files unless told otherwise"
uninstall_answering n "No"
[ ! -e "$appdata" ] || fail "\"No\" left %APPDATA%\\veldoria"
echo "ok: answered No, the uninstaller deletes the player's files"
