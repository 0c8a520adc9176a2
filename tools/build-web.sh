#!/usr/bin/env bash
# Builds the game for web browsers into build-web/site: the game as WebAssembly with its packed
# assets, the loader script and our own page. Any static web server can serve that folder
# (tools/serve-web.sh serves it on 127.0.0.1).
#
# Installs what it needs from Debian: the WebAssembly compiler and the sources of the libraries
# the game links (SDL2 with its image, font and sound add-ons, FreeType, libpng, zlib), which are
# built once per set of versions under ~/.cache/larkmoor-web (LARKMOOR_WEB_CACHE) and reused.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${LARKMOOR_WEB_CACHE:-$HOME/.cache/larkmoor-web}"
jobs="${LARKMOOR_BUILD_JOBS:-$(nproc)}"

apt_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "build-web: installing ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

# The source packages come from the suite the machine installs from.
source_list() {
  local list=/etc/apt/sources.list.d/larkmoor-web-src.sources
  [ -f "$list" ] && return 0
  local suite
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

apt_install emscripten dpkg-dev cmake make xz-utils bzip2
source_list

# The compiler's cache is read-only where Debian installs it: the build works on a copy.
em_version="$(dpkg-query -W -f='${Version}' emscripten)"
export EM_CACHE="$cache/emcache-$em_version"
export EM_FROZEN_CACHE=0
# The compiler's own scripts need the JavaScript modules Debian installs there.
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$EM_CACHE/.copied" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$cache"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

# Bumped whenever the way the libraries are built changes.
recipe=1
# One folder per compiler and recipe; each library is rebuilt when its source version changes.
deps="$cache/deps-recipe$recipe-em$em_version"

# The mark of a library built from its current source version, in $done.
done_file() {
  local v
  v="$(source_version "$1")"
  [ -n "$v" ] || { echo "build-web: no source package $1" >&2; exit 1; }
  done="$deps/done-$1-$v"
}

# Unpacks a source package into src/ and prints its folder.
fetch() {
  local pkg="$1" v
  v="$(source_version "$pkg")"
  mkdir -p "$deps/src"
  local dir
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)"
  if [ -z "$dir" ]; then
    # A source whose Debian changes cannot be had is built from its Debian original tarball.
    (cd "$deps/src" && apt-get source -qq "$pkg=$v" >/dev/null 2>"$deps/src/$pkg.log") || true
    dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)"
    if [ -z "$dir" ]; then
      local orig
      orig="$(find "$deps/src" -maxdepth 1 -name "${pkg}_*.orig.tar.*" | head -n 1)"
      [ -n "$orig" ] || { cat "$deps/src/$pkg.log" >&2; exit 1; }
      tar -xf "$orig" -C "$deps/src"
      dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -n 1)"
    fi
  fi
  echo "$dir"
}

# Configures and installs one CMake project into the dependency prefix.
cmake_dep() {
  local pkg="$1"
  shift
  done_file "$pkg"
  [ -f "$done" ] && return 0
  echo "build-web: building $pkg"
  local dir
  dir="$(fetch "$pkg")"
  rm -rf "$deps/build/$pkg"
  mkdir -p "$deps/build"
  emcmake cmake -S "$dir" -B "$deps/build/$pkg" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/prefix" -DCMAKE_PREFIX_PATH="$deps/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$deps/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$pkg.log" 2>&1 ||
    { tail -n 30 "$deps/build/$pkg.log" >&2; exit 1; }
  cmake --build "$deps/build/$pkg" -j "$jobs" >>"$deps/build/$pkg.log" 2>&1 &&
    cmake --install "$deps/build/$pkg" >>"$deps/build/$pkg.log" 2>&1 ||
    { tail -n 30 "$deps/build/$pkg.log" >&2; exit 1; }
  touch "$done"
}

# zlib's Debian source keeps only what its own build script needs.
zlib_dep() {
  done_file zlib
  [ -f "$done" ] && return 0
  echo "build-web: building zlib"
  local dir
  dir="$(fetch zlib)"
  mkdir -p "$deps/build"
  (cd "$dir" && emconfigure ./configure --static --prefix="$deps/prefix" && emmake make -j "$jobs" install) \
    >"$deps/build/zlib.log" 2>&1 || { tail -n 30 "$deps/build/zlib.log" >&2; exit 1; }
  touch "$done"
}

# pixman, the drawer's pixel operations, in plain C without the processors' own instructions.
pixman_dep() {
  done_file pixman
  [ -f "$done" ] && return 0
  echo "build-web: building pixman"
  local dir
  dir="$(fetch pixman)"
  mkdir -p "$deps/build"
  (cd "$dir" && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$deps/prefix" --disable-shared --enable-static \
    --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
    --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 \
    --disable-gcc-inline-asm --disable-timers --disable-gtk --disable-libpng &&
    emmake make -C pixman -j "$jobs" install && emmake make install-pkgconfigDATA) \
    >"$deps/build/pixman.log" 2>&1 || { tail -n 30 "$deps/build/pixman.log" >&2; exit 1; }
  touch "$done"
}

mkdir -p "$deps"
zlib_dep
pixman_dep
cmake_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF \
  -DZLIB_ROOT="$deps/prefix"
# FreeType reads compressed fonts through the zlib above, not a copy of its own.
cmake_dep freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$deps/prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
cmake_dep libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_dep libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_dep libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

echo "build-web: libraries ready in $deps/prefix"

# The game. Header-only libraries come from the desktop's Debian packages.
apt_install nlohmann-json3-dev libcli11-dev
out="$root/build-web"
mkdir -p "$out/headers"
# Found libraries are remembered by the configuration: new libraries start it afresh.
if [ "$(cat "$out/libraries" 2>/dev/null)" != "$deps" ]; then
  rm -f "$out/CMakeCache.txt"
  echo "$deps" >"$out/libraries"
fi
cp -a /usr/include/nlohmann /usr/include/CLI "$out/headers/"
# Through ccache like the desktop build, so a fresh clone compiles little.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DLARKMOOR_WEB_PREFIX="$deps/prefix" \
  -DBUILD_TESTING=OFF -DLARKMOOR_BENCH=OFF "${launcher[@]}" >"$out/configure.log" 2>&1 || { tail -n 30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$jobs"

# The folder to serve: our page, the loader, the game and its packed assets.
site="$out/site"
rm -rf "$site"
mkdir -p "$site"
cp "$out"/larkmoor.js "$out"/larkmoor.wasm "$out"/larkmoor.data "$site/"
cp "$root"/app/web/* "$site/"
echo "build-web: the game for browsers is in $site"
