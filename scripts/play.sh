#!/usr/bin/env bash
# Sets everything up and plays: a window where a display exists, otherwise a headless run
# of a scene that prints what happened. Extra arguments go to the game (see --help).
# With --web: builds the browser version and serves it on http://127.0.0.1:8080/ (the port
# may follow: --web 8081), its files sent gzipped to a browser that accepts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--web" ]; then
  "$root/scripts/build-web.sh"
  port="${2:-8080}"
  echo "play: open http://127.0.0.1:$port/ (?scene=Town_Highway plays the highway)"
  exec python3 "$root/scripts/serve-web.py" "$port" "$root/build/web"
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
exec "$root/build/release/apps/overtake/overtake" "$@"
