#!/usr/bin/env bash
# The Windows window's layout under Wine at 96 and at 144 dots per inch
# (Wine's LogPixels setting, in a Wine prefix of this check's own,
# BUILD_DIR/wine-ppp, removed at the end), in an X server (Xvfb):
#   scripts/windows-window-ppp.sh BUILD_DIR
# First the program's manifest (aware of each screen's dots per inch) and
# the tests FenetresPpp.* (each text within its control at 144, measured in
# the window's own process). At 96: the controls stay where they are after
# the window is made smaller and larger again, and the strip it uncovers
# is painted as at the first show; a name typed without an extension into
# the load and build dialogs gets ".txt"; a change of dots per inch sent
# to the window scales every control and back. At 144: the client areas
# of both windows and every control at one and a half times their size
# and place at 96. Leaves BUILD_DIR/fenetre-96.png and
# BUILD_DIR/fenetre-144.png, the window at either count.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
racine="$RACINE"
bw="$(cd "${1:?BUILD_DIR}" && pwd)"
for outil in Xvfb xwininfo xdotool wine import compare; do
  command -v "$outil" >/dev/null || { echo "windows-window-ppp.sh: $outil missing (scripts/setup.sh windows wine-window)" >&2; exit 1; }
done
[ -f "$bw/bin/VorsilProject.exe" ] || { echo "windows-window-ppp.sh: $bw/bin/VorsilProject.exe missing" >&2; exit 1; }

tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-ppp-XXXXXX")
# The prefix is made again at each run and removed after: it weighs about
# 1.3 GB, and only this check changes its dots per inch.
wine_pour "$bw/wine-ppp"
trap 'wine_arrete --prefixe; rm -rf "$tampon"' EXIT
wineserver -k >/dev/null 2>&1 || true

VORSIL_ECRAN=1600x1200x24 dans_ecran env BIN="$bw/bin" BW="$bw" TAMPON="$tampon" NOM_SCRIPT=windows-window-ppp \
  bash "$racine/scripts/windows-window-ppp-dedans.sh"
