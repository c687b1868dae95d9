#!/usr/bin/env bash
# Configures and builds the project into a build folder.
#   scripts/build.sh BUILD_DIR [cmake options...]
# VORSIL_JOBS=N: build jobs (default nproc); VORSIL_CIBLE=TARGET: that
# target only (default all).
set -euo pipefail
source "$(dirname "$0")/commun.sh"
dir="$1"; shift
cmake -S . -B "$dir" -DVORSIL_WERROR=ON "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
grep -E "Vorsil.txt|absent" "$dir.configure.log" || true
cmake --build "$dir" -j "$JOBS" ${VORSIL_CIBLE:+--target "$VORSIL_CIBLE"}
