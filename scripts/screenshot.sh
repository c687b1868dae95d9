#!/usr/bin/env bash
# The picture of the main window: the real window in an X server (Xvfb),
# the prepared list Vorsil.txt loaded through the load command and its
# dialog, and the search for "move". Written to BUILD_DIR/screenshot.png,
# or, with --docs, over the README's picture docs/screenshot.png.
#   scripts/screenshot.sh [--docs] [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/commun.sh"
docs=""
[ "${1:-}" = --docs ] && { docs=1; shift; }
build="${1:-build}"
bash scripts/setup.sh base app prepared
bash scripts/build.sh "$build"
liste="$build/bin/Vorsil.txt"
[ -s "$liste" ] || { echo "screenshot.sh: $liste is missing (Free Pascal sources absent?)" >&2; exit 1; }
sortie="$build/screenshot.png"
[ -n "$docs" ] && sortie=docs/screenshot.png
(unset QT_QPA_PLATFORM; dans_ecran "$build/bin/capture_fenetre" "$liste" "$sortie")
echo "screenshot.sh: $sortie"
