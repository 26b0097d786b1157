#!/usr/bin/env bash
# The Windows build, cross-compiled and checked under Wine: SDL2 and libpng
# from Debian's source packages, the game and its tests (every test run
# under Wine), the ZIP and the 64-bit installer.  Then the packages
# themselves: what the ZIP holds and links, the unpacked game's version, the
# golden games replayed by the unpacked headless runner (the same dumps to
# the byte), the desktop game in a window under Wine, and the installer
# installing (the golden games again) and uninstalling silently, and the
# uninstaller's question about the player's files, answered in a window.
set -euo pipefail
cd "$(dirname "$0")/../.."
export VELDORIA_JOBS=${VELDORIA_JOBS:-$(nproc)}
build=build-windows
root=$(pwd)
wine_run=$root/cmake/toolchains/wine-run.sh
step() { echo "-- $* ($SECONDS s)"; }

step "libraries, game and packages"
packages=$(bash scripts/package-windows.sh "$build")
zip=$(sed -n 1p <<< "$packages")
installer=$(sed -n 2p <<< "$packages")
ls -l "$zip" "$installer"

step "tests under Wine"
# Wine's server now and then drops a program that connects just as it
# quits ("wine client error: recvmsg"): a test that fails is run once more,
# and the log shows the first failure.  The game itself is deterministic.
ctest --test-dir "$build" --output-on-failure -j"$VELDORIA_JOBS" --repeat until-pass:2
# Every test that skipped says why.
echo "skipped under Wine:"
awk '/^\[ RUN      \]/ { name = $4 }
     / Skipped$/ { getline reason; print "  " name ": " reason; if (reason == "") bare = 1 }
     END { exit bare }' "$build/Testing/Temporary/LastTest.log" ||
    { echo "a test skipped without saying why"; exit 1; }

step "the ZIP"
unpacked=$build/check/zip
rm -rf "$build/check" && mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
game_dir=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)
expected=(veldoria.exe veldoria-headless.exe VELDOR1.OVL VELDOR2.OVL VELDOR3.OVL manual.txt
          licenses/fonts/LICENSE-CC-BY-SA-4.0.txt licenses/SDL2.txt licenses/libpng.txt
          licenses/zlib.txt licenses/mingw-w64.txt)
[ -f LICENSE ] && expected+=(LICENSE.txt)
for file in "${expected[@]}"; do
    [ -s "$game_dir/$file" ] || { echo "the ZIP lacks $file"; exit 1; }
done
# Statically linked: nothing but Windows' own DLLs.
for program in veldoria.exe veldoria-headless.exe; do
    x86_64-w64-mingw32-objdump -p "$game_dir/$program" | sed -n 's/^\s*DLL Name: //p' |
        tr 'A-Z' 'a-z' | while read -r dll; do
        case "$dll" in
            advapi32.dll|gdi32.dll|imm32.dll|kernel32.dll|msvcrt.dll|ole32.dll|oleaut32.dll|\
            setupapi.dll|shell32.dll|user32.dll|version.dll|winmm.dll|dinput8.dll|ws2_32.dll) ;;
            *) echo "$program needs $dll, which Windows does not have"; exit 1 ;;
        esac
    done
done
ls -l "$game_dir"/*.exe
version=$("$wine_run" "$game_dir/veldoria.exe" --version | tr -d '\r')
echo "$version"
[ "$version" = "veldoria $(sed -n 's/^project(veldoria VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ]

# Every golden game through the packaged programs and pictures: the same
# dump to the byte.
replay() {  # HEADLESS.EXE PICTURES_DIR WHERE
    local script name
    for script in tests/replay/golden/*.script; do
        name=$(basename "$script" .script)
        mkdir -p "$3/$name"
        cp "$2"/VELDOR?.OVL "$3/$name/"
        "$wine_run" "$1" --dir "$3/$name" --script "$script" --dump "$3/$name.dump" > /dev/null
        cmp "$3/$name.dump" "tests/replay/golden/$name.dump"
    done
    echo "ok: every golden game gives the same dump with $1"
}
replay "$game_dir/veldoria-headless.exe" "$game_dir" "$build/check/replay-zip"

step "the desktop game under Wine"
tests/desktop/wine_smoke.sh "$root/$game_dir/veldoria.exe" "$root/$game_dir/veldoria-headless.exe" \
    "$root" "$wine_run" "$root/$build/wine-desktop"

step "the installer"
prefix=$root/build-windows-deps/wine
"$wine_run" "$installer" /S '/D=C:\Veldoria'
installed=$prefix/drive_c/Veldoria
for file in "${expected[@]}" Uninstall.exe; do
    [ -s "$installed/$file" ] || { echo "the installer did not install $file"; exit 1; }
done
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Veldoria"
[ -f "$menu/Veldoria.lnk" ] || { echo "the installer made no Start menu entry"; exit 1; }
[ -f "$menu/Veldoria manual.lnk" ] || { echo "the installer made no Start menu entry for the manual"; exit 1; }
# The installer holds the very programs the ZIP holds.
for program in veldoria.exe veldoria-headless.exe; do
    cmp "$installed/$program" "$game_dir/$program" ||
        { echo "the installer's $program differs from the ZIP's"; exit 1; }
done
"$wine_run" reg query 'HKLM\Software\Veldoria' > /dev/null 2>&1 ||
    { echo "the installer made no registry key"; exit 1; }
replay "$installed/veldoria-headless.exe" "$installed" "$build/check/replay-installed"
"$wine_run" "$installed/Uninstall.exe" /S
# The uninstaller copies itself away and finishes in the background.
for i in $(seq 50); do
    [ -e "$installed" ] || [ -e "$menu" ] || break
    sleep 0.2
done
[ ! -e "$installed" ] || { echo "the uninstaller left:"; find "$installed"; exit 1; }
[ ! -e "$menu" ] || { echo "the uninstaller left the Start menu entry"; exit 1; }
# Its registry key goes last (the uninstaller's end, in the background too).
for i in $(seq 25); do
    "$wine_run" reg query 'HKLM\Software\Veldoria' > /dev/null 2>&1 || break
    sleep 0.2
done
if "$wine_run" reg query 'HKLM\Software\Veldoria' > /dev/null 2>&1; then
    echo "the uninstaller left the registry key HKLM\Software\Veldoria"
    exit 1
fi
echo "ok: installed (the ZIP's programs, a Start menu entry, a registry key) and uninstalled silently, leaving nothing"
# Stop the build prefix's wine server rather than wait out its linger.
WINEPREFIX=$prefix wineserver -k 2> /dev/null || true

step "the uninstaller and the player's files"
tests/desktop/wine_uninstall.sh "$installer" "$wine_run" "$root/$build/wine-uninstall"
step "done"
