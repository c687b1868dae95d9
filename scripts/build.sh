#!/usr/bin/env bash
# Configures and builds the project into a build folder.
#   scripts/build.sh BUILD_DIR [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"; shift
cmake -S . -B "$dir" -DVORSIL_WERROR=ON "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
grep -E "Vorsil.txt|absent" "$dir.configure.log" || true
cmake --build "$dir" -j "$(nproc)"
