#!/usr/bin/env bash
# Builds Veldoria and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target veldoria
exec build/programs/desktop/veldoria "$@"
