#!/usr/bin/env bash
# Formats every C++ file of the tree with the repository's .clang-format
# (Debian 12's clang-format 14) and every JavaScript file with prettier, or
# with --check only says which files are not formatted, or which JavaScript
# breaks a rule of eslint, and fails when one does.  Prettier and eslint are
# those that tools/jsformat/package-lock.json pins, installed there with
# npm at the first run; their settings are beside it.
#
#   scripts/format.sh            format in place
#   scripts/format.sh --check    change nothing; exit 1 when a file needs formatting
#                                or breaks a lint rule
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "format.sh: clang-format is missing: run scripts/install-deps.sh" >&2
    exit 1
fi
js_tools=tools/jsformat
if ! command -v node > /dev/null 2>&1 || ! command -v npm > /dev/null 2>&1; then
    echo "format.sh: node and npm are missing: run scripts/install-deps.sh" >&2
    exit 1
fi
# The JavaScript's tools, as the lock file pins them, installed at the first
# run (and again when the lock file changed).
if [ ! -d "$js_tools/node_modules/prettier" ] || [ ! -d "$js_tools/node_modules/eslint" ] ||
    [ "$js_tools/package-lock.json" -nt "$js_tools/node_modules/.package-lock.json" ]; then
    (cd "$js_tools" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) >&2
fi
# The tracked files of each language, or every one outside the build trees
# when this is no git checkout.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
    mapfile -d '' scripts < <(git ls-files -z -- '*.js' '*.mjs')
else
    tracked() {
        find . -path './build*' -prune -o -path '*/node_modules' -prune -o \
            \( "$@" \) -type f -print0
    }
    mapfile -d '' files < <(tracked -name '*.cpp' -o -name '*.h')
    mapfile -d '' scripts < <(tracked -name '*.js' -o -name '*.mjs')
fi
case "${1:-}" in
    --check)
        status=0
        if ! "$format" --dry-run -Werror "${files[@]}"; then
            echo "format.sh: the files above are not formatted: run scripts/format.sh" >&2
            status=1
        else
            echo "format.sh: all ${#files[@]} C++ files are formatted ($("$format" --version))"
        fi
        if ! node "$js_tools/run.mjs" --check "${scripts[@]}"; then
            echo "format.sh: the JavaScript above is not formatted (run scripts/format.sh)" \
                "or breaks a lint rule" >&2
            status=1
        fi
        exit "$status"
        ;;
    "")
        "$format" -i "${files[@]}"
        node "$js_tools/run.mjs" "${scripts[@]}"
        ;;
    *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
