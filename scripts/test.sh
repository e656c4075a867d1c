#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the native suite (ctest), then the browser
# build played in headless chromium (scripts/test-web.sh). Tests that take screenshots need an
# X display: without one the native suite runs under a virtual one (Xvfb, Mesa's software GL).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Compile work is cached outside the checkout, so later runs on this machine reuse it.
if command -v ccache >/dev/null; then
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/overtake/ccache}" CCACHE_BASEDIR="$root"
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
# The models: a hash of art/ against the manifest; Blender is installed and run only when the
# art scripts changed since the models were built.
"$root/art/check.sh"
"$root/scripts/build.sh" release
cd "$root/build/release"
run=(ctest --output-on-failure -j"$(nproc)" --timeout 600)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
else
  "${run[@]}"
fi
"$root/scripts/test-web.sh"
# Sanitizer suites, a short kill-harness run and short fuzz runs (OVERTAKE_QUICK=1 skips them).
if [ -z "${OVERTAKE_QUICK:-}" ]; then "$root/scripts/reliability-ci.sh"; fi
