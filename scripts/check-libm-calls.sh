#!/usr/bin/env bash
# Fails when an object of the engine's or the game's archives, or of Bullet's, calls the
# platform's libm for a function the game's math library provides (engine/core/MathLib.h):
# those round differently on the desktop and in the browser. The audio layer may (its
# synthesised sounds never reach the simulation).
# Usage: scripts/check-libm-calls.sh ARCHIVE...
set -euo pipefail
names='sinf|cosf|tanf|asinf|acosf|atanf|atan2f|expf|exp2f|logf|log2f|log10f|powf|fmodf|sincosf|sinhf|coshf|tanhf'
names="$names|sin|cos|tan|asin|acos|atan|atan2|exp|exp2|log|log2|log10|pow|fmod|sincos|sinh|cosh|tanh"
found=0
for archive in "$@"; do
  while read -r line; do
    echo "platform libm call: $line (call engine::Mathf or om_* from engine/core/MathLib.h)"
    found=1
  done < <(nm -A -u "$archive" 2>/dev/null | grep -E " U ($names)(@.*)?$" | grep -v 'libovertake_audio.a:' || true)
done
[ "$found" = 0 ] && echo "no platform libm calls in $# archives"
exit "$found"
