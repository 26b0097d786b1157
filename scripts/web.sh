#!/usr/bin/env bash
# Builds the web page (WebAssembly, with Debian's emscripten; the `web`
# preset) into build-web/web and serves it on this computer, printing the
# address.
#
#   scripts/web.sh [PORT]        build, then serve on 127.0.0.1 (default 8080)
#   scripts/web.sh --build-only  build the page and the WebAssembly runner only
#
# The folder build-web/web is the whole page: copy it to any static web host
# (it needs no server code; .wasm must be served as application/wasm).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VELDORIA_JOBS:-$(nproc)}
# Emscripten's tools need the modules of Debian's node-* packages.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if ! command -v emcc >/dev/null 2>&1 || ! command -v esbuild >/dev/null 2>&1; then
    echo "web.sh: emscripten or esbuild is missing: run scripts/install-deps.sh web" >&2
    exit 1
fi
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
[ "${1:-}" = "--build-only" ] && exit 0
echo "Serving the game; open the address below in a browser (Ctrl+C stops)."
exec node tools/serve/serve.mjs build-web/web "${1:-8080}"
