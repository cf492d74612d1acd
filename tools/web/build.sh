#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL2) on Debian bookworm, installing what it
# needs. The wasm libraries are built once into build/web-deps and reused; the game builds into
# build/web, and build/web/site is a folder for any static web server:
#   index.html  farmrace.js  farmrace.wasm  farmrace.data (content and font)
# Serve it, e.g. `python3 -m http.server -d build/web/site`, and open the page; the address can
# carry the command line: index.html?arg=--autoplay&arg=--seed&arg=7
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/web/setup.sh"
bash "$root/tools/web/build_deps.sh"

# emcc's JavaScript optimiser needs Debian's acorn, which a node from elsewhere does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
prefix="$root/build/web-deps/prefix"
out="$root/build/web"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
unset PKG_CONFIG_PATH
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARMRACE_WERROR=ON \
  -DFARMRACE_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$out" --target farmrace -j "${JOBS:-$(nproc)}"

site="$out/site"
rm -rf "$site" && mkdir -p "$site"
cp "$root/tools/web/index.html" "$site/"
cp "$out/src/app/farmrace.js" "$out/src/app/farmrace.wasm" "$out/src/app/farmrace.data" "$site/"
echo "The browser build is in $site"
