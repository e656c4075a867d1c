#!/usr/bin/env bash
# Kill harness: headless highway runs on one save folder, each killed with SIGKILL at a
# random moment (seeded, so a failing series can be replayed). After every kill the save must
# pass SQLite's integrity check, and the banked balance and play count must never go down.
#   scripts/kill-harness.sh [KILLS] [BINARY]     (defaults: 30 kills, build/release's game)
# Prints one line per kill and a summary; exit status 1 on the first broken rule.
#   KILL_HARNESS_FLOW=purchase scripts/kill-harness.sh [KILLS] [BINARY]
# kills the front end's purchase instead (tests/data/frontend/buy_first_car.json buys car 1 for
# 1500 of 2000 coins, on a fresh save each time): after every kill the save must hold the whole
# purchase (car 1 owned, 500 coins) or none of it (not owned, 2000 coins).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kills="${1:-30}"
game="${2:-$root/build/release/apps/overtake/overtake}"
seed="${KILL_HARNESS_SEED:-$RANDOM}"
save="$(mktemp -d "${TMPDIR:-/tmp}/overtake-kill-XXXXXX")"
trap 'rm -rf "$save"' EXIT
RANDOM=$seed

value() {  # value KEY: the stored integer of a key (0 when absent)
  sqlite3 "$save/settings.db" "SELECT COALESCE((SELECT value FROM settings WHERE key = '$1'), 0);"
}

run() {  # run SEED: one headless highway run on the save, in the background
  "$game" --headless --scene Town_Highway --seconds 120 --seed "$1" \
    --input "$root/tests/data/world/weave.json" --data-dir "$save" >/dev/null 2>&1 &
}

if [ "${KILL_HARNESS_FLOW:-highway}" = purchase ]; then
  owned() { sqlite3 "$save/settings.db" "SELECT COUNT(*) FROM settings WHERE key = 'OwnedCarIndex1';"; }
  buy() {  # buy [SET...]: the scripted purchase, in the background
    "$game" --headless --seconds 16 --data-dir "$save" --input "$root/tests/data/frontend/buy_first_car.json" \
      "$@" >/dev/null 2>&1 &
  }
  start=$(date +%s%N)
  buy --set PlayerCoins=2000
  wait $!
  span_ms=$(( ($(date +%s%N) - start) / 1000000 * 11 / 10 + 1 ))
  whole=0 none=0
  echo "kill-harness: $kills purchase kills within ${span_ms} ms of the start, seed $seed, save $save"
  for ((i = 1; i <= kills; i++)); do
    rm -rf "$save" && mkdir -p "$save"
    "$game" --headless --seconds 0.02 --data-dir "$save" --set PlayerCoins=2000 >/dev/null 2>&1
    delay_ms=$((RANDOM % span_ms))
    buy
    pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    if kill -KILL "$pid" 2>/dev/null; then how=killed; else how=finished; fi
    wait "$pid" 2>/dev/null || true
    integrity="$(sqlite3 "$save/settings.db" 'PRAGMA integrity_check;' 2>&1 || true)"
    now_owned="$(owned)" now_balance="$(value PlayerCoins)"
    echo "kill $i: $how after ${delay_ms} ms, integrity $integrity, car 1 owned $now_owned, balance $now_balance"
    if [ "$integrity" != ok ]; then echo "kill-harness: FAILED integrity after kill $i" >&2; exit 1; fi
    if [ "$now_owned" = 1 ] && [ "$now_balance" = 500 ]; then whole=$((whole + 1))
    elif [ "$now_owned" = 0 ] && [ "$now_balance" = 2000 ]; then none=$((none + 1))
    else echo "kill-harness: FAILED half a purchase after kill $i" >&2; exit 1
    fi
  done
  echo "kill-harness: $kills purchase kills, integrity ok after every one, each left the whole purchase ($whole) or none of it ($none)"
  exit 0
fi

# How long a whole run takes on this machine: kills land anywhere from the start to a little
# past the end, so some come before, some while and some after the run banks.
start=$(date +%s%N)
run 1
wait $!
span_ms=$(( ($(date +%s%N) - start) / 1000000 * 11 / 10 + 1 ))
rm -rf "$save" && mkdir -p "$save"

balance=0 plays=0 banked=0 completed=0
echo "kill-harness: $kills kills within ${span_ms} ms of the start, seed $seed, save $save"
for ((i = 1; i <= kills; i++)); do
  delay_ms=$((RANDOM % span_ms))
  run "$RANDOM"
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -KILL "$pid" 2>/dev/null; then how=killed; else how=finished; completed=$((completed + 1)); fi
  wait "$pid" 2>/dev/null || true

  integrity="$(sqlite3 "$save/settings.db" 'PRAGMA integrity_check;' 2>&1 || true)"
  now_balance="$(value PlayerCoins)" now_plays="$(value TotalHighwayPlays)"
  echo "kill $i: $how after ${delay_ms} ms, integrity $integrity, balance $now_balance, plays $now_plays"
  if [ "$integrity" != ok ]; then echo "kill-harness: FAILED integrity after kill $i" >&2; exit 1; fi
  if [ "$now_balance" -lt "$balance" ] || [ "$now_plays" -lt "$plays" ]; then
    echo "kill-harness: FAILED the balance or the play count went down after kill $i" >&2; exit 1
  fi
  if [ "$now_balance" -gt "$balance" ]; then banked=$((banked + 1)); fi
  balance=$now_balance plays=$now_plays
done
echo "kill-harness: $kills kills ($completed runs had already finished), integrity ok after every one, balance never went down (final $balance coins, $banked runs banked, $plays plays)"
