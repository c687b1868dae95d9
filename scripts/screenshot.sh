#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the main window: the
# real window in an X server (Xvfb), the prepared list Vorsil.txt loaded
# through the load command and its dialog, and the search for "move".
#   scripts/screenshot.sh [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
bash scripts/setup.sh base app prepared
bash scripts/build.sh "$build"
liste="$build/bin/Vorsil.txt"
[ -s "$liste" ] || { echo "screenshot.sh: $liste is missing (Free Pascal sources absent?)" >&2; exit 1; }
mkdir -p docs
(unset QT_QPA_PLATFORM; dans_ecran "$build/bin/capture_fenetre" "$liste" docs/screenshot.png)
