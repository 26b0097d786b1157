#!/usr/bin/env bash
# scripts/install-deps.sh works for everyone: as root it runs apt-get
# itself, as any other user it goes through sudo, and with neither it says
# what is needed.  apt-get and sudo are stand-ins that record how they were
# called, so nothing is installed here.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the script an unprivileged user can read and run.
mkdir -p "$work/repo/scripts"
cp scripts/install-deps.sh "$work/repo/scripts/"
chmod -R a+rX "$work/repo"

# Stand-ins: apt-get records its user and arguments; sudo records its
# arguments and runs them.  `tools` holds only what the script needs, so
# PATH=tools has no sudo at all.
mkdir -p "$work/stubs" "$work/tools" "$work/log"
chmod 777 "$work/log"
cat > "$work/stubs/apt-get" << 'STUB'
#!/bin/bash
echo "$(id -u) $*" >> "$VELDORIA_STUB_LOG/apt-get"
STUB
cat > "$work/stubs/sudo" << 'STUB'
#!/bin/bash
echo "$*" >> "$VELDORIA_STUB_LOG/sudo"
exec "$@"
STUB
chmod 755 "$work/stubs"/*
for tool in bash env id dirname cat; do ln -s "$(command -v "$tool")" "$work/tools/$tool"; done
ln -s "$work/stubs/apt-get" "$work/tools/apt-get"

# run WHO PATH ARGS...: the script as root or as nobody, with the stand-ins
# first on PATH; its output goes to the log directory.
run() {
    local who=$1 path=$2
    shift 2
    rm -f "$work/log"/*
    local as=()
    [ "$who" = nobody ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    (cd "$work" && "${as[@]}" env -i PATH="$path" VELDORIA_STUB_LOG="$work/log" \
        bash "$work/repo/scripts/install-deps.sh" "$@" > "$work/log/out" 2>&1)
}

# As root: apt-get directly, never sudo; update, then the core packages and
# the group's.
run root "$work/stubs:$PATH" package || fail "as root: exit $? ($(cat "$work/log/out"))"
[ ! -e "$work/log/sudo" ] || fail "as root: sudo was called"
grep -q '^0 update$' "$work/log/apt-get" || fail "as root: no apt-get update"
grep -Eq '^0 install -y .* g\+\+ .* dpkg-dev( |$)' "$work/log/apt-get" ||
    fail "as root: apt-get install lacks the core or package group: $(cat "$work/log/apt-get")"
echo "ok: as root, apt-get runs directly"

# As an unprivileged user with sudo: both apt-get calls go through sudo.
run nobody "$work/stubs:$PATH" || fail "with sudo: exit $? ($(cat "$work/log/out"))"
[ "$(grep -c 'apt-get' "$work/log/sudo")" = 2 ] ||
    fail "with sudo: sudo calls: $(cat "$work/log/sudo" 2> /dev/null)"
grep -q '^65534 update$' "$work/log/apt-get" && grep -q '^65534 install -y ' "$work/log/apt-get" ||
    fail "with sudo: apt-get was not run through sudo: $(cat "$work/log/apt-get")"
echo "ok: as a user, apt-get runs through sudo"

# As an unprivileged user without sudo: a clear message, no apt-get.
status=0
run nobody "$work/tools" || status=$?
[ "$status" = 1 ] || fail "without sudo: exit $status, not 1"
[ ! -e "$work/log/apt-get" ] || fail "without sudo: apt-get was called"
grep -q 'needs root: run this as root, or install sudo' "$work/log/out" ||
    fail "without sudo: message was: $(cat "$work/log/out")"
echo "ok: as a user without sudo, it says what is needed"

# An unknown group is refused before anything is installed.
status=0
run root "$work/stubs:$PATH" games || status=$?
[ "$status" = 2 ] && [ ! -e "$work/log/apt-get" ] || fail "unknown group: exit $status"
echo "ok: an unknown group is refused"
