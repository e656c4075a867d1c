#!/usr/bin/env bash
# Builds the desktop's libraries that must compute what the browser's do, from the same Debian
# source packages scripts/build-web.sh uses: Bullet (LinearMath, BulletCollision,
# BulletDynamics: static, position independent, its math pointed at the game's math library)
# and musl's math sources, unpacked for cmake/MathLibrary.cmake. CMake runs this at configure
# time (cmake/Dependencies.cmake); the last line printed is the prefix (include/, lib/, musl/).
#
# Built once per source version, recipe and compiler into a cache outside the checkout, shared
# by every checkout and build tree (release, asan, tsan, fuzz) and reused by CI on the same
# machine: $OVERTAKE_DEPS_CACHE, else $XDG_CACHE_HOME/overtake/deps, else ~/.cache/overtake/deps.
# A lock keeps two configures from building the same prefix at once.
#
# Usage: scripts/build-desktop-deps.sh [-jN]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs=2
for arg in "$@"; do
  case "$arg" in
    -j*) jobs="${arg#-j}" ;;
    *) echo "usage: scripts/build-desktop-deps.sh [-jN]" >&2; exit 2 ;;
  esac
done
# Bump when build_bullet or unpack_musl changes, so the cached prefix is redone.
recipe=1
cache="${OVERTAKE_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/overtake/deps}"
cc="${CC:-cc}" cxx="${CXX:-c++}"
source "$root/scripts/deps-common.sh"
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

deps_apt_setup "$cache"
fetch_source bullet
bullet_version="$src_version" bullet_orig="$src_orig"
fetch_source musl
musl_version="$src_version" musl_orig="$src_orig"

compiler="$("$cxx" --version | head -n1)"
prefix="$cache/$(echo "desktop-$bullet_version-$musl_version-recipe$recipe-$compiler" | sha1sum | cut -c1-16)"
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

build_bullet() {
  local work="$prefix.work"
  rm -rf "$work" && mkdir -p "$work"
  tar -xf "$bullet_orig" -C "$work"
  local src; src="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  patch_bullet_math "$src"
  cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release -DUSE_DOUBLE_PRECISION=OFF \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_CXX_FLAGS="$deps_fp_flags" -DCMAKE_C_FLAGS="$deps_fp_flags" \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=OFF
  cmake --build "$src/build" -j"$jobs" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$src/build/src" -name '*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  rm -rf "$work"
}

# Only what the math library compiles: src/math, src/internal, arch/generic and the licence.
unpack_musl() {
  mkdir -p "$prefix/musl"
  tar -xf "$musl_orig" -C "$prefix/musl" --strip-components=1 --wildcards \
    '*/src/math' '*/src/internal' '*/arch/generic' '*/COPYRIGHT'
}

rm -rf "$prefix"
mkdir -p "$prefix"
echo "deps: building Bullet $bullet_version for the desktop ($compiler)" >&2
started=$SECONDS
build_bullet >"$prefix.log" 2>&1 || { tail -n 40 "$prefix.log" >&2; echo "deps: Bullet failed (log: $prefix.log)" >&2; exit 1; }
unpack_musl
echo "deps: built in $((SECONDS - started)) s" >&2
touch "$prefix/.built"
echo "$prefix"
