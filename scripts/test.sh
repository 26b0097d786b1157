#!/usr/bin/env bash
# Builds Veldoria with warnings as errors and runs every test, in build/
# (the `default` preset of CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"
