#!/usr/bin/env bash
# Writes the headless summaries (and final scene dumps) of the recorded reference runs into a
# folder, so that a change that must not move gameplay can be checked byte for byte:
#   scripts/summaries.sh /tmp/before; (change, rebuild); scripts/summaries.sh /tmp/after
#   diff -r /tmp/before /tmp/after
# Each run gets a fresh data folder. OVERTAKE_BIN picks another build of the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: scripts/summaries.sh OUTPUT_DIR}"
bin="${OVERTAKE_BIN:-$root/build/release/apps/overtake/overtake}"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run() {
  local name="$1"; shift
  rm -rf "${data:?}"/*
  (cd "$root" && "$bin" --headless --data-dir "$data/save" --dump "$out/$name.dump.json" "$@") >"$out/$name.txt" 2>&1
}
run highway_day   --scene Town_Highway       --seconds 120 --input tests/data/world/weave.json
run highway_night --scene Town_Highway_Night --seconds 120 --input tests/data/world/weave.json
run arena         --scene Arena --seconds 40 --seed 1 --input tests/data/arena/fight_win.json
run freeroam_flight --scene Town_FreeRoam --seconds 30 --set CarIndex=8 --input tests/data/vehicles/flight.json
echo "summaries written to $out"
