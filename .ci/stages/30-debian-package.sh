#!/usr/bin/env bash
# The Debian package: build it, check its metadata, install it with apt-get,
# play with the installed programs and pictures (the version, the golden
# games' dumps, the title and the first question in a window under Xvfb),
# remove it and make sure nothing of it is left.  Runs as root.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() { echo "FAIL: $*" >&2; exit 1; }

# The window part, run under xvfb-run by the main part: the installed game
# in a fresh directory must show the title picture, then the level question,
# exactly as the installed headless runner draws them.
if [ "${1:-}" = --window ]; then
    work=$2
    mkdir -p "$work/game" "$work/h"
    cp /usr/share/veldoria/VELDOR?.OVL "$work/h/"
    printf '# the title\n' > "$work/title.script"
    /usr/games/veldoria-headless --dir "$work/h" --script "$work/title.script" --max-ticks 5 \
        --screenshot "$work/title.png" > /dev/null || fail "headless title"
    rm -f "$work/h"/VELDORIA.*
    printf '# the level question\n' > "$work/level.script"
    /usr/games/veldoria-headless --dir "$work/h" --script "$work/level.script" \
        --screenshot "$work/level.png" > /dev/null || fail "headless level question"

    SDL_AUDIODRIVER=dummy /usr/games/veldoria --dir "$work/game" > "$work/out.txt" 2>&1 &
    pid=$!
    trap 'kill -KILL $pid 2> /dev/null || true' EXIT
    wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Veldoria$' | head -1) || true
    [ -n "$wid" ] || fail "no window named Veldoria ($(cat "$work/out.txt"))"
    shots=0
    # matches PICTURE: press F12 and compare the game's screenshot with it.
    matches() {
        xdotool key --window "$wid" F12
        local i line
        for i in $(seq 30); do
            line=$(grep 'Screenshot saved to' "$work/out.txt" | sed -n "$((shots + 1))p")
            [ -n "$line" ] && break
            sleep 0.05
        done
        [ -n "$line" ] || fail "no screenshot after F12 ($(cat "$work/out.txt"))"
        shots=$((shots + 1))
        convert "${line#Screenshot saved to }" -depth 8 rgb:"$work/a.rgb" &&
            convert "$1" -depth 8 rgb:"$work/b.rgb" && cmp -s "$work/a.rgb" "$work/b.rgb"
    }
    seen=
    for i in $(seq 20); do
        matches "$work/title.png" && { seen=1; break; }
    done
    [ -n "$seen" ] || fail "the window never showed the title picture"
    echo "ok: the installed game shows its title in a window"
    seen=
    for i in $(seq 40); do
        matches "$work/level.png" && { seen=1; break; }
        sleep 0.2
    done
    [ -n "$seen" ] || fail "the window never showed the level question"
    echo "ok: then the level question, pixel for pixel"
    for f in VELDOR1.OVL VELDOR2.OVL VELDOR3.OVL; do
        cmp -s "/usr/share/veldoria/$f" "$work/game/$f" || fail "$f not taken from the package"
    done
    echo "ok: the installed pictures were copied to the player's directory"
    kill -TERM "$pid"
    wait "$pid" || fail "the game ended with status $? when closed"
    trap - EXIT
    exit 0
fi

version=$(sed -n 's/^project(veldoria VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
if dpkg -s veldoria > /dev/null 2>&1; then
    fail "a veldoria package is installed already; remove it first"
fi

# Build; the package must depend on the libraries the programs link.
deb=$(bash scripts/package-deb.sh build-deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"
[ "$(basename "$deb")" = "veldoria_${version}_amd64.deb" ] || fail "unexpected name $deb"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libc6; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
echo "ok: Depends: $depends"
[ "$(head -1 docs/changelog)" = "veldoria ($version) unstable; urgency=medium" ] ||
    fail "docs/changelog does not begin with version $version"

# Install it the way a player would; remove it whatever happens next.
work=$(mktemp -d)
installed=
cleanup() {
    [ -n "$installed" ] && apt-get purge -y -qq veldoria > /dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
(cd "$(dirname "$deb")" && apt-get install -y -qq -o DPkg::Lock::Timeout=120 \
    "./$(basename "$deb")") > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
installed=1
dpkg -L veldoria > "$work/files"

for f in /usr/games/veldoria /usr/games/veldoria-headless \
    /usr/share/veldoria/VELDOR1.OVL /usr/share/veldoria/VELDOR2.OVL \
    /usr/share/veldoria/VELDOR3.OVL /usr/share/applications/veldoria.desktop \
    /usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/veldoria.png \
    /usr/share/metainfo/local.veldoria.Veldoria.metainfo.xml \
    /usr/share/man/man6/veldoria.6.gz \
    /usr/share/doc/veldoria/{changelog.gz,copyright,LICENSE,LICENSE-CC-BY-SA-4.0.txt,manual.md}; do
    grep -qx "$f" "$work/files" && [ -f "$f" ] || fail "the package does not install $f"
done
cmp -s LICENSE /usr/share/doc/veldoria/LICENSE || fail "installed LICENSE differs"
[ "$(readlink /usr/share/man/man6/veldoria-headless.6.gz)" = veldoria.6.gz ] ||
    fail "no manual page for veldoria-headless"
echo "ok: programs, pictures, desktop file, icons, metainfo, manual page, licences installed"

desktop-file-validate /usr/share/applications/veldoria.desktop
appstreamcli validate --no-net /usr/share/metainfo/local.veldoria.Veldoria.metainfo.xml
zcat /usr/share/man/man6/veldoria.6.gz | grep -q '^\.TH VELDORIA 6 ' || fail "manual page title"
warnings=$(zcat /usr/share/man/man6/veldoria.6.gz | groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page has roff warnings: $warnings"
echo "ok: desktop file, metainfo and manual page are valid"

[ "$(/usr/games/veldoria --version)" = "veldoria $version" ] ||
    fail "veldoria --version: $(/usr/games/veldoria --version)"
echo "ok: veldoria --version says $version"
# The desktop entry runs plain `veldoria`: a player's login PATH finds it.
found=$(cd / && setpriv --reuid=65534 --regid=65534 --clear-groups env -i bash -lc 'command -v veldoria')
[ "$found" = /usr/games/veldoria ] || fail "a player's PATH finds '$found', not /usr/games/veldoria"
echo "ok: a player's PATH finds it"

# Every golden game, replayed by the installed runner on the installed
# pictures, ends in the very dump the tests expect.
for script in tests/replay/golden/*.script; do
    name=$(basename "$script" .script)
    rm -rf "$work/replay" && mkdir "$work/replay"
    cp /usr/share/veldoria/VELDOR?.OVL "$work/replay/"
    /usr/games/veldoria-headless --dir "$work/replay" --script "$script" --dump "$work/$name.dump" ||
        fail "replaying $name"
    cmp -s "$work/$name.dump" "tests/replay/golden/$name.dump" ||
        fail "$name: the installed runner's dump differs: $(diff "$work/$name.dump" \
            "tests/replay/golden/$name.dump" | head -5)"
    echo "ok: golden game $name replays to the same dump"
done

timeout -k 5 90 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --window "$work"

# Remove it: the package is gone, and so is every file and every directory
# of it that no other package owns.
apt-get purge -y -qq -o DPkg::Lock::Timeout=120 veldoria > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get purge"; }
installed=
if dpkg -s veldoria > /dev/null 2>&1; then fail "dpkg still knows veldoria"; fi
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        dpkg -S "$path" > /dev/null 2>&1 || fail "directory left behind: $path"
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "file left behind: $path"
    fi
done < "$work/files"
echo "ok: removed, nothing of it left"
