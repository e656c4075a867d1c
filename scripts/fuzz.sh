#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds:  scripts/fuzz.sh TARGET SECONDS [libFuzzer args]
#   TARGET: Scene | Template | InputScript | Settings   (all: each in turn)
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer + UBSan) into $OVERTAKE_FUZZ_BUILD
# (default build/fuzz), seeds the target's corpus from the project's own files, and keeps the
# corpus and any crash inputs under $OVERTAKE_FUZZ_HOME (default ~/.cache/overtake/fuzz), so
# later runs go on from where earlier ones stopped. Exit status: 0 when nothing broke.
# A crash input belongs under tests/fuzz/regressions/<TARGET>/ once its fault is mended.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer args]}"
seconds="${2:?usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer args]}"
shift 2
build="${OVERTAKE_FUZZ_BUILD:-$root/build/fuzz}"
home="${OVERTAKE_FUZZ_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/overtake/fuzz}"

if [ "$target" = all ]; then
  for t in Scene Template InputScript Settings; do "$0" "$t" "$seconds" "$@"; done
  exit 0
fi
case "$target" in Scene|Template|InputScript|Settings) ;; *) echo "fuzz: unknown target $target" >&2; exit 2 ;; esac

if [ -z "${OVERTAKE_FUZZ_NO_BUILD:-}" ]; then
  cmake --preset fuzz -S "$root" -B "$build" >/dev/null
  cmake --build "$build" -j"${OVERTAKE_JOBS:-$(nproc)}" --target "${target}Fuzz" >/dev/null
fi

seeds="$home/$target/seeds"
corpus="$home/$target/corpus"
artifacts="$home/$target/artifacts"
mkdir -p "$seeds" "$corpus" "$artifacts"
case "$target" in
  Scene) grep -l '"objects"' "$root"/assets/scenes/*.json $(find "$root/tests/data" -name '*.json') | xargs -I{} cp {} "$seeds/" ;;
  Template) find "$root/assets/resources" "$root"/tests/data/*/resources -name '*.json' -exec cp {} "$seeds/" \; ;;
  InputScript) for f in $(find "$root/tests/data" -name '*.json'); do
                 if head -c1 "$f" | grep -q '\['; then cp "$f" "$seeds/"; fi
               done ;;
  Settings) OVERTAKE_FUZZ_MAKE_SEEDS="$seeds" "$build/fuzz/SettingsFuzz" >/dev/null 2>&1 ;;
esac
cp "$root/tests/fuzz/regressions/$target/"* "$seeds/" 2>/dev/null || true

dict=()
if [ -f "$root/fuzz/dict/$target.dict" ]; then dict=(-dict="$root/fuzz/dict/$target.dict"); fi
cd "$home/$target"
# Scratch files (scene and template inputs, save folders) on a RAM disk when there is one:
# the settings target syncs its database on every input.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
exec "$build/fuzz/${target}Fuzz" "$corpus" "$seeds" "${dict[@]}" -max_total_time="$seconds" \
  -timeout=30 -rss_limit_mb=3072 -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1 "$@"
