#!/usr/bin/env bash
# Sets everything up, builds and runs every test: the native suite (ctest), then the browser
# build played in headless chromium (scripts/test-web.sh). Tests that take screenshots need an
# X display: without one the native suite runs under a virtual one (Xvfb, Mesa's software GL).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
cd "$root/build/release"
run=(ctest --output-on-failure -j"$(nproc)" --timeout 600)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
else
  "${run[@]}"
fi
"$root/scripts/test-web.sh"
