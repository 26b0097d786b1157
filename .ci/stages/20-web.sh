#!/usr/bin/env bash
# The web page: build it and the WebAssembly runner, replay the golden games
# on that runner in Node, then drive the page in Debian's chromium.  The
# browser tests compare the page with the native runner (build/, from the
# core stage; built here when missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${VELDORIA_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PUPPETEER_SKIP_DOWNLOAD=1

bash scripts/web.sh --build-only
if [ ! -x build/programs/headless/veldoria-headless ]; then
    cmake --preset default
    cmake --build --preset default -j"$jobs" --target veldoria-headless
fi
# puppeteer-core as the lock file pins it; it never downloads a browser.
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund)
cd tests/web
# The browser tests mostly wait on the browser: four at a time at least,
# even on two cores (node's own choice there would be one at a time).
node --test --test-concurrency="$((jobs > 5 ? jobs - 1 : 4))"
