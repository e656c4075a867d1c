#!/usr/bin/env bash
# The reliability steps of CI, after the release build and suite (scripts/test.sh):
#   1. the purchase fault points (release build: every purchase, unlock and reward killed or
#   failed before each of its disk writes, with the count of write points per flow), 2. the
#   whole suite under AddressSanitizer + UBSan, 3. the threaded tests under ThreadSanitizer,
#   4. a short kill-harness run (highway runs, then purchases), 5. a short bounded run of each
#   fuzz target.
# Build trees, the compiler cache and the fuzz corpora live outside the checkout
# ($OVERTAKE_CACHE, default ~/.cache/overtake), so repeated runs on one machine reuse them; a
# fresh machine builds them from nothing. Knobs: OVERTAKE_JOBS (parallel jobs),
# OVERTAKE_FUZZ_SECONDS (per target, default 40), OVERTAKE_KILLS (default 30 highway runs and
# as many purchases).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${OVERTAKE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/overtake}"
# One build folder per checkout path: a CMake tree belongs to one source folder.
trees="$cache/ci-build/$(printf '%s' "$root" | md5sum | cut -c1-12)"
export OVERTAKE_SANITIZE_BUILD="$trees" OVERTAKE_FUZZ_BUILD="$trees/fuzz" OVERTAKE_FUZZ_HOME="$cache/fuzz"
export OVERTAKE_JOBS="${OVERTAKE_JOBS:-$(nproc)}"
fuzz_seconds="${OVERTAKE_FUZZ_SECONDS:-40}"
kills="${OVERTAKE_KILLS:-30}"

step() {
  local name="$1"; shift
  local start=$SECONDS
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

fault_points() {
  "$root/build/release/tests/game_tests" --gtest_filter='PurchaseFaults.*' --gtest_brief=1 | grep -E '^write points|FAILED|PASSED'
}
step "purchase fault points" fault_points
step "asan suite" "$root/scripts/sanitize.sh" asan
step "tsan threaded tests" "$root/scripts/sanitize.sh" tsan
step "kill harness ($kills kills)" "$root/scripts/kill-harness.sh" "$kills"
step "kill harness ($kills purchase kills)" env KILL_HARNESS_FLOW=purchase "$root/scripts/kill-harness.sh" "$kills"
for target in InputScript Scene Template Settings; do
  step "fuzz $target (${fuzz_seconds} s)" "$root/scripts/fuzz.sh" "$target" "$fuzz_seconds"
done
