#!/usr/bin/env bash
# The browser test: builds build/web (scripts/build-web.sh), installs the test's one npm package
# (puppeteer-core, which drives Debian's chromium and downloads no browser) and plays the game
# in headless chromium. Writes build/web-test/highway.png.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${OVERTAKE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/overtake-web}"
"$root/scripts/build-web.sh" "$@"
if ! command -v npm >/dev/null; then
  echo "test-web: installing npm"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
fi
cd "$root/tests/web"
# The packages' tarballs are kept in the cache, so a rerun installs offline.
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefer-offline --no-audit --no-fund --cache "$cache/npm" >/dev/null
node browser-test.js
# The same runs natively and in the browser, compared byte for byte (needs the desktop build).
exec node cross-build-test.js
