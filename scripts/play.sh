#!/usr/bin/env bash
# Sets everything up and plays: a window where a display exists, otherwise a headless run
# of a scene that prints what happened. Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
exec "$root/build/release/apps/overtake/overtake" "$@"
