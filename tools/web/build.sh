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

# The font cut to Latin (with its accented letters), Greek and Cyrillic, the punctuation the
# game writes, and the replacement character: a seventh of the whole font's download. Debian's
# own Python, which has the font tools.
font="$out/font/DejaVuSans.ttf"
if [ ! -f "$font" ] || [ /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -nt "$font" ]; then
  mkdir -p "$out/font"
  /usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
    --unicodes="U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+2010-2027,U+20AC,U+FFFD" \
    --output-file="$font.tmp" 2>/dev/null
  mv "$font.tmp" "$font"
fi
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFARMRACE_WERROR=ON \
  -DFARMRACE_WEB_PREFIX="$prefix" -DFARMRACE_WEB_FONT="$font" >/dev/null
cmake --build "$out" --target farmrace -j "${JOBS:-$(nproc)}"

site="$out/site"
rm -rf "$site" && mkdir -p "$site"
web="$root/tools/web"
cp "$web/index.html" "$web/page.js" "$web/compression.js" "$web/manifest.webmanifest" "$site/"
cp "$out/src/app/farmrace.js" "$out/src/app/farmrace.wasm" "$out/src/app/farmrace.data" "$site/"

# The icons are drawn once for each version of the drawing tool.
icons="$out/icons-$(sha256sum "$root/tools/make_icons.py" | cut -c1-16)"
if [ ! -f "$icons/favicon.ico" ]; then
  rm -rf "$out"/icons-* && python3 "$root/tools/make_icons.py" --web "$icons.tmp" && mv "$icons.tmp" "$icons"
fi
cp "$icons"/* "$site/"

# Pre-compressed copies; the timestamps and names are left out of the gzip files so that the
# same build packs to the same bytes.
packed=(farmrace.js farmrace.wasm farmrace.data)
for f in "${packed[@]}"; do
  gzip -9 -n -k "$site/$f"
  brotli -q 11 -k "$site/$f"
done
size() { stat -c %s "$1"; }
{
  echo '{"files": {'
  sep=""
  for f in "${packed[@]}"; do
    printf '%s"%s": {"size": %d, "gzip": %d, "brotli": %d}' "$sep" "$f" "$(size "$site/$f")" \
      "$(size "$site/$f.gz")" "$(size "$site/$f.br")"
    sep=$',\n'
  done
  echo '}}'
} >"$site/files.json"

# The offline copy is named after everything it holds, so that any change makes a new one.
cached=(./ index.html page.js compression.js files.json manifest.webmanifest favicon.ico apple-touch-icon.png
        icon-192.png icon-512.png icon-maskable-512.png)
version=$(cd "$site" && cat "${cached[@]:1}" "${packed[@]}" | sha256sum | cut -c1-16)
cached+=("${packed[@]/%/.packed}")
list=$(printf '"%s",' "${cached[@]}")
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[${list%,}]|" "$web/sw.js" >"$site/sw.js"
echo "The browser build is in $site (version $version)"
