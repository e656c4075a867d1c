#!/usr/bin/env bash
# Checks that game/ includes go one way: a file may include its own folder and the folders
# on lower levels only. The levels (docs/architecture.md, "Game folders"):
#   0 setup                  the vehicle contract, GameScene and the shared rules
#   1 vehicles world run     the subsystems; they do not include one another
#     frontend startup overlay
#   2 spawn arena            the spawner, which wires the subsystems together; the arena
#                            match, which drives the run's car and the chase camera
#   2 ads                    the ad layer (its energy refill calls the run)
#   3 observer               the headless reporters, told what happened
#   3 ghost                  the race against the best run: records the run, re-simulates the
#                            ghost, draws it and its HUD line (told by the spawner's hook)
# A folder not listed counts as level 1 (a subsystem that sees setup only); give it its own
# line below when it needs more.
# Usage: check-game-layers.sh [game folder]   (exit 1 and one line per wrong include)
set -euo pipefail
game="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/game}"

level() {
    case "$1" in
        setup) echo 0 ;;
        vehicles | world | run | frontend | startup | overlay) echo 1 ;;
        spawn | arena | ads) echo 2 ;;
        observer | ghost) echo 3 ;;
        *) echo 1 ;;
    esac
}

bad=0
while IFS= read -r file; do
    rel="${file#"$game"/}"
    [[ "$rel" == */* ]] || continue  # files directly in game/ belong to no folder
    own="${rel%%/*}"
    ownLevel="$(level "$own")"
    while IFS=: read -r line target; do
        folder="${target%%/*}"
        [[ "$folder" == "$own" ]] && continue
        if (( $(level "$folder") >= ownLevel )); then
            echo "game/$rel:$line includes game/$target: $own (level $ownLevel) may include only lower levels" >&2
            bad=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' "$file" | sed -E 's/^([0-9]+):.*"game\/([^"]+)".*/\1:\2/')
done < <(find "$game" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if (( bad )); then
    echo "game folder order broken (see docs/architecture.md, \"Game folders\")" >&2
    exit 1
fi
echo "game folder order kept"
