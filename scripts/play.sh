#!/usr/bin/env bash
# Builds Veldoria in build/ (the `default` preset, as scripts/test.sh) and
# starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target veldoria
exec build/programs/desktop/veldoria "$@"
