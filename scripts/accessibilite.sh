#!/usr/bin/env bash
# What a screen reader reads of the window's panes on Linux: starts the
# real window in an X server (Xvfb) with a session bus and the
# accessibility bus, and reads the panes through AT-SPI
# (tests/accessibilite/lit_panes.py says what it checks and prints).
#   scripts/accessibilite.sh [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
bash scripts/setup.sh a11y
for f in "$build/bin/VorsilProject" "$build/bin/vorsil" "$build/bin/Vorsil.txt"; do
  [ -e "$f" ] || { echo "accessibilite.sh: $f is missing; build first" >&2; exit 1; }
done
tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-a11y-XXXXXX")
trap 'rm -rf "$tampon"' EXIT
# A home and configuration folder of its own, as the window tests have.
export HOME="$tampon" XDG_CONFIG_HOME="$tampon/config" XDG_RUNTIME_DIR="$tampon/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Debian's python3, which python3-gi serves (not one a version manager put first).
dans_ecran timeout 600 dbus-run-session -- \
  /usr/bin/python3 tests/accessibilite/lit_panes.py \
  "$build/bin/VorsilProject" "$build/bin/Vorsil.txt" "$build/bin/vorsil" 2> "$tampon/erreurs.log" || {
  grep -v "fd limit" "$tampon/erreurs.log" >&2 || true
  exit 1
}
