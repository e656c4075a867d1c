#!/usr/bin/env bash
# Builds a sanitizer preset and runs its tests:  scripts/sanitize.sh asan|tsan
#   asan: the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer (leaks checked;
#         what the system libraries keep is suppressed in tests/sanitizers/lsan.supp).
#   tsan: under ThreadSanitizer, the tests that run threads: the label "ads" (the simulated
#         ad networks' callback thread) and the label "threads", plus the windowed tests,
#         where the GL driver runs threads of its own (suppressed by name, tsan.supp).
# The build tree is $OVERTAKE_SANITIZE_BUILD/<preset> (default build/<preset>).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:?usage: scripts/sanitize.sh asan|tsan}"
build="${OVERTAKE_SANITIZE_BUILD:-$root/build}/$preset"
jobs="${OVERTAKE_JOBS:-$(nproc)}"
supp="$root/tests/sanitizers"

cmake --preset "$preset" -S "$root" -B "$build" >/dev/null
if [ "$preset" = tsan ]; then
  # Only the binaries that hold threaded tests (the windowed ones are engine and game tests).
  targets=(engine_tests game_tests)
  known="$(cmake --build "$build" --target help)"
  if grep -q '\bads_tests\b' <<<"$known"; then targets+=(ads_tests); fi
  cmake --build "$build" -j"$jobs" --target "${targets[@]}"
else
  cmake --build "$build" -j"$jobs"
fi

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"

run=(ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900)
case "$preset" in
  asan) ;;
  tsan)
    # Tests with threads of their own carry a label; the windowed ones are named by suite.
    windowed='^(ScreenshotTest|UiScreenshotTest|WindowEventsTest|WindowedInput|QualityPictureTest|ShaderDialect|AudioDevice)\.'
    labelled="$(ctest --test-dir "$build" -N -L 'ads|threads' | awk '/Total Tests:/ { print $3 }')"
    if [ "${labelled:-0}" -gt 0 ]; then run_labelled=1; else run_labelled=0; fi
    ;;
  *) echo "sanitize: unknown preset $preset (asan or tsan)" >&2; exit 2 ;;
esac

with_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  else
    "$@"
  fi
}

if [ "$preset" = asan ]; then
  with_display "${run[@]}"
else
  if [ "$run_labelled" = 1 ]; then with_display "${run[@]}" -L 'ads|threads'; fi
  with_display "${run[@]}" -R "$windowed"
fi
