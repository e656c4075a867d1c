#!/usr/bin/env bash
# Rebuilds every model listed in art/models.txt with Debian's Blender 3.4, headless, into
# assets/resources/Models (or the folder given), then writes the manifest beside them
# (art/manifest.py: the hash of art/ and of every model, checked by the test ModelsFresh).
# The same scripts write the same bytes on every run.
#   art/build.sh [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/resources/Models}"
mkdir -p "$out"
"$root/scripts/install-deps.sh" "$root/scripts/debian-packages-art.txt" >/dev/null
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
pids=()
jobs="${OVERTAKE_ART_JOBS:-$(nproc)}"
while read -r model script; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  blender -b --factory-startup -noaudio -P "$root/art/blender/$script" -- "$out/$model" >"$logs/$model.log" 2>&1 &
  pids+=("$!:$model")
done < <(grep -v -E '^\s*(#|$)' "$root/art/models.txt")
failed=0
for entry in "${pids[@]}"; do
  model="${entry#*:}"
  if ! wait "${entry%%:*}" || grep -q "^Error: Python" "$logs/$model.log" || [ ! -s "$out/$model" ]; then
    tail -n 20 "$logs/$model.log" >&2
    echo "art/build.sh: $model failed" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
python3 "$root/art/manifest.py" write "$out"
echo "art/build.sh: $(grep -c -v -E '^\s*(#|$)' "$root/art/models.txt") models in $out"
