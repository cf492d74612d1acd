#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, Bullet, FreeType, stb) for wasm from
# Debian's source packages, and copies the header-only ones (GLM, nlohmann-json, stb), into one
# prefix: build/web-deps/prefix. Each library is built once; a stamp naming its source version
# lets later runs reuse it. Needs tools/web/setup.sh to have run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache="$root/build/web-deps"
prefix="$cache/prefix"
jobs=${JOBS:-$(nproc)}
mkdir -p "$cache/src" "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/lib/cmake"

# emcc's JavaScript optimiser needs Debian's acorn, which a node from elsewhere does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# pkg-config must see only the prefix, or it hands the host's libraries to the wasm build.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
unset PKG_CONFIG_PATH

# The version apt would fetch, so a changed archive rebuilds the library.
source_version() { apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'; }

# Unpacks Debian's source of a package into $cache/src/<package> and prints that folder.
fetch_source() {
  local pkg=$1 version=$2 dir="$cache/src/$1"
  if [ ! -f "$dir/.version" ] || [ "$(cat "$dir/.version")" != "$version" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source --download-only "$pkg=$version" >/dev/null 2>&1 \
       || apt-get source --download-only "$pkg" >/dev/null)
    local dsc
    dsc=$(ls "$dir"/*.dsc | head -1)
    dpkg-source --no-check -x "$dsc" "$dir/tree" >/dev/null
    echo "$version" > "$dir/.version"
  fi
  echo "$dir/tree"
}

# Runs "build_<name> <source folder>" unless the stamp says this version is already in the prefix.
build_once() {
  local name=$1 pkg=$2 version
  version=$(source_version "$pkg")
  [ -n "$version" ] || { echo "apt has no source package $pkg (is there a deb-src entry?)" >&2; exit 1; }
  local stamp="$prefix/.$name-$version"
  if [ -f "$stamp" ]; then
    return 0
  fi
  echo "== $name $version"
  local started=$SECONDS src
  src=$(fetch_source "$pkg" "$version")
  "build_$name" "$src"
  rm -f "$prefix/.$name-"*
  touch "$stamp"
  echo "== $name built in $((SECONDS - started)) s"
}

cmake_wasm() {
  local src=$1 out=$2; shift 2
  emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$out.log" 2>&1 || { tail -40 "$out.log"; exit 1; }
  cmake --build "$out" -j "$jobs" >>"$out.log" 2>&1 || { tail -40 "$out.log"; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1 || { tail -40 "$out.log"; exit 1; }
}

build_sdl2() {
  rm -rf "$cache/sdl2-build"
  cmake_wasm "$1" "$cache/sdl2-build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_TESTS=OFF
}

build_bullet() {
  rm -rf "$cache/bullet-build"
  cmake_wasm "$1" "$cache/bullet-build" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
}

build_freetype() {
  rm -rf "$cache/freetype-build"
  cmake_wasm "$1" "$cache/freetype-build" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_once sdl2 libsdl2
build_once bullet bullet
build_once freetype freetype

# Header-only libraries: Debian's headers copied into the prefix (pointing at /usr/include
# would pull glibc's headers into the wasm build), with the CMake configs of GLM and
# nlohmann-json. stb's implementations become a small library of their own.
stamp="$prefix/.headers-$(dpkg-query -W -f='${Version}' libglm-dev nlohmann-json3-dev libstb-dev | tr -d '\n')"
if [ ! -f "$stamp" ]; then
  echo "== header-only libraries"
  rm -rf "$prefix/include/glm" "$prefix/include/nlohmann" "$prefix/include/stb"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/stb "$prefix/include/"
  rm -rf "$prefix/share/cmake/glm" "$prefix/share/cmake/nlohmann_json"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/glm /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  emcc -O2 -I"$prefix/include/stb" -c "$root/tools/web/stb.c" -o "$cache/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$cache/stb.o"
  # The game finds stb and OpenGL ES through pkg-config, as on the desktop; in the browser GL
  # comes with the linker's WebGL2 setting, so glesv2 names nothing.
  cat > "$prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$prefix
Name: stb
Description: stb image loading and writing
Version: 0
Cflags: -I\${prefix}/include/stb
Libs: -L\${prefix}/lib -lstb
PC
  cat > "$prefix/lib/pkgconfig/glesv2.pc" <<PC
Name: glesv2
Description: OpenGL ES 3 through WebGL2
Version: 3.0
Cflags:
Libs:
PC
  rm -f "$prefix/.headers-"*
  touch "$stamp"
fi
echo "wasm libraries ready in $prefix"
