#!/usr/bin/env bash
# CI's check of the models: when the manifest (art/manifest.py) says the art sources or a model
# changed since the last build, installs Blender (scripts/debian-packages-art.txt), rebuilds
# every model into a scratch folder and names each committed model that differs from what the
# scripts write; otherwise it costs a hash of art/. --rebuild always rebuilds.
#   art/check.sh [--rebuild]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
models="$root/assets/resources/Models"
if [ "${1:-}" != "--rebuild" ] && python3 "$root/art/manifest.py" check "$models" >/dev/null; then
  echo "art/check.sh: art/ unchanged since the models were built; no rebuild"
  exit 0
fi
python3 "$root/art/manifest.py" check "$models" || true
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
OVERTAKE_ART_JOBS="${OVERTAKE_ART_JOBS:-2}" "$root/art/build.sh" "$scratch"
status=0
for built in "$scratch"/*.glb; do
  name="$(basename "$built")"
  if ! cmp -s "$built" "$models/$name"; then
    echo "art/check.sh: assets/resources/Models/$name differs from what art/blender writes: run art/build.sh and commit"
    status=1
  fi
done
if ! cmp -s "$scratch/manifest.txt" "$models/manifest.txt"; then
  echo "art/check.sh: assets/resources/Models/manifest.txt is stale: run art/build.sh and commit"
  status=1
fi
[ "$status" = 0 ] && echo "art/check.sh: every model matches its script"
exit "$status"
