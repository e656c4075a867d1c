#!/usr/bin/env bash
# Builds the browser version of the game into build/web/: index.html (ours), overtake.js,
# overtake.wasm and overtake.data (the packed assets and fonts), each with a gzipped copy
# (FILE.gz) for the servers to send compressed.
#
# Everything comes from Debian: the emscripten toolchain is Debian's package, and the libraries
# the game links (SDL2, Bullet, Recast/Detour, Dear ImGui, SQLite) are built from their Debian
# source packages, fetched with apt through a sources list of our own (scripts/deps-common.sh;
# nothing else is downloaded), and so are musl's math sources of the game's math library.
#
# The libraries are built once into a cache outside the checkout, keyed by their versions, so
# a rerun (CI on the same machine, a second checkout) skips them; the game's own compiles go
# through ccache in the same cache. Cache folder: $OVERTAKE_WEB_CACHE, else
# $XDG_CACHE_HOME/overtake-web, else ~/.cache/overtake-web.
#
# Usage: scripts/build-web.sh [-jN]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
for arg in "$@"; do
  case "$arg" in
    -j*) jobs="${arg#-j}" ;;
    *) echo "usage: scripts/build-web.sh [-jN]" >&2; exit 2 ;;
  esac
done
cache="${OVERTAKE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/overtake-web}"
# A library's recipe number: bump it when its build_ function below changes, so its cached
# build is redone.
declare -A recipe_of=([libsdl2]=1 [bullet]=2 [recastnavigation]=1 [imgui]=1 [sqlite3]=2 [musl]=1)
sources=(libsdl2 bullet recastnavigation imgui sqlite3 musl)

log() { echo "build-web: $*"; }

"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" "$root/scripts/debian-packages-web.txt"

# Debian's emcc finds its JavaScript helpers among Debian's node packages only through NODE_PATH.
export NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn$')")"

# --- Source packages -------------------------------------------------------------------------
source "$root/scripts/deps-common.sh"
deps_apt_setup "$cache"

declare -A version_of orig_of
for pkg in "${sources[@]}"; do
  fetch_source "$pkg"
  version_of[$pkg]="$src_version"
  orig_of[$pkg]="$src_orig"
done

# --- Libraries -------------------------------------------------------------------------------
key="web"
for pkg in "${sources[@]}"; do key="$key-$pkg-${version_of[$pkg]}"; done
prefix="$cache/deps/$(echo "$key" | sha1sum | cut -c1-16)"
work="$cache/work"

# unpack PACKAGE -> prints the unpacked upstream folder
unpack() {
  local dir="$work/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  tar -xf "${orig_of[$1]}" -C "$dir"
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

build_libsdl2() {
  local src; src="$(unpack libsdl2)"
  emcmake cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake --build "$src/build" -j"$jobs"
  cmake --install "$src/build"
}

build_bullet() {
  local src; src="$(unpack bullet)"
  patch_bullet_math "$src"
  # The game uses rigid bodies and collision only: LinearMath, BulletCollision, BulletDynamics.
  emcmake cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DUSE_DOUBLE_PRECISION=OFF \
    -DCMAKE_CXX_FLAGS="$deps_fp_flags" -DCMAKE_C_FLAGS="$deps_fp_flags" \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DBUILD_SHARED_LIBS=OFF \
    -DINSTALL_LIBS=OFF
  cmake --build "$src/build" -j"$jobs" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$src/build/src" -name '*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_recastnavigation() {
  local src; src="$(unpack recastnavigation)"
  emcmake cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF \
    -DBUILD_SHARED_LIBS=OFF
  cmake --build "$src/build" -j"$jobs"
  cmake --install "$src/build"
}

build_imgui() {
  local src; src="$(unpack imgui)"
  local inc="$prefix/include/imgui" objs=() f
  mkdir -p "$inc/backends" "$prefix/lib" "$src/obj"
  cp "$src"/*.h "$inc/"
  cp "$src/backends/imgui_impl_sdl.h" "$src/backends/imgui_impl_opengl3.h" \
     "$src/backends/imgui_impl_opengl3_loader.h" "$inc/backends/"
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    emcc -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" \
      -c "$src/$f.cpp" -o "$src/obj/$(basename "$f").o" &
    objs+=("$src/obj/$(basename "$f").o")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
}

build_sqlite3() {
  local src; src="$(unpack sqlite3)"
  # The single-file amalgamation is made by the source tree's own (Tcl) tools on this machine.
  (cd "$src" && mkdir -p host && cd host && ../configure --disable-tcl && make sqlite3.c)
  mkdir -p "$prefix/lib" "$prefix/include"
  # One tab owns its files: exclusive locking lets the write-ahead log keep its index in the
  # heap instead of a shared-memory file, which the browser's file system cannot map.
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$src/host/sqlite3.c" -o "$src/host/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$src/host/sqlite3.o"
  cp "$src/host/sqlite3.h" "$prefix/include/"
}

# musl's math sources, compiled with the game (cmake/MathLibrary.cmake) as on the desktop.
build_musl() {
  rm -rf "$prefix/musl" && mkdir -p "$prefix/musl"
  tar -xf "${orig_of[musl]}" -C "$prefix/musl" --strip-components=1 --wildcards \
    '*/src/math' '*/src/internal' '*/arch/generic' '*/COPYRIGHT'
}

# Header-only libraries come from the Debian packages the desktop build uses.
copy_header_libraries() {
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann "$prefix/include/"
  mkdir -p "$prefix/include/stb"
  cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_truetype.h \
     /usr/include/stb/stb_rect_pack.h "$prefix/include/stb/"
  mkdir -p "$prefix/include/tinygltf"
  cp /usr/include/tiny_gltf.h "$prefix/include/tinygltf/"
}

mkdir -p "$prefix"
for pkg in "${sources[@]}"; do
  stamp="$prefix/.built-$pkg"
  built="${version_of[$pkg]} recipe ${recipe_of[$pkg]}"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$built" ] && continue
  log "building $pkg ${version_of[$pkg]} with emscripten"
  started=$SECONDS
  mkdir -p "$cache/logs"
  # In the background so that errexit holds inside the recipe; its output goes to a log.
  "build_$pkg" >"$cache/logs/$pkg.log" 2>&1 &
  wait $! || { tail -n 40 "$cache/logs/$pkg.log"; echo "build-web: $pkg failed (log: $cache/logs/$pkg.log)" >&2; exit 1; }
  rm -rf "$work/$pkg"
  echo "$built" >"$stamp"
  log "$pkg built in $((SECONDS - started)) s"
done
# Bump the number when copy_header_libraries changes (2: tinygltf).
[ -f "$prefix/.built-headers-2" ] || { copy_header_libraries; touch "$prefix/.built-headers-2"; }

# --- The game --------------------------------------------------------------------------------
# The game's compiles are cached by ccache (through emscripten's compiler wrapper) in the cache
# folder, with paths relative to the checkout so another checkout hits the same entries.
export EM_COMPILER_WRAPPER=ccache
export CCACHE_DIR="$cache/ccache" CCACHE_BASEDIR="$root" CCACHE_MAXSIZE=2G CCACHE_COMPILERCHECK=content
build="$root/build/web-build"
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOVERTAKE_WEB_PREFIX="$prefix" \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target overtake_web
out="$root/build/web"
rm -rf "$out" && mkdir -p "$out"
cp "$build/apps/web/overtake.js" "$build/apps/web/overtake.wasm" "$build/apps/web/overtake.data" "$out/"
cp "$root/apps/web/index.html" "$out/"
# Pre-compressed copies beside every file: the servers (scripts/serve-web.py, the browser
# test's) send FILE.gz with "Content-Encoding: gzip" to a browser that accepts it, so the page
# downloads the compressed bytes and the browser inflates them (the wasm still compiles while
# it streams in). -n leaves the name and time out, so the same build gives the same bytes.
for file in "$out"/*; do gzip -9 -n -k -f "$file"; done
raw=$(cat "$out"/*[!z] | wc -c) packed=$(cat "$out"/*.gz | wc -c)
log "wrote $out: $(cd "$out" && ls | tr '\n' ' ')"
log "download: $raw B raw, $packed B gzipped"
