#!/usr/bin/env bash
# Formats every C++ file of the tree with the repository's .clang-format
# (Debian 12's clang-format 14), or with --check only says which files are
# not formatted, and fails when one is not.
#
#   scripts/format.sh            format in place
#   scripts/format.sh --check    change nothing; exit 1 when a file needs formatting
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "format.sh: clang-format is missing: run scripts/install-deps.sh" >&2
    exit 1
fi
# The tracked C++ files, or every one outside the build trees when this is no
# git checkout.
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . -path './build*' -prune -o -path '*/node_modules' -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi
case "${1:-}" in
    --check)
        if ! "$format" --dry-run -Werror "${files[@]}"; then
            echo "format.sh: the files above are not formatted: run scripts/format.sh" >&2
            exit 1
        fi
        echo "format.sh: all ${#files[@]} C++ files are formatted ($("$format" --version))"
        ;;
    "") "$format" -i "${files[@]}" ;;
    *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
