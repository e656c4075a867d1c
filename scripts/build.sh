#!/usr/bin/env bash
# Configures and builds the project into build/<preset> (default: release).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
cmake --preset "$preset" -S "$root" >/dev/null
cmake --build "$root/build/$preset" -j"$(nproc)"
