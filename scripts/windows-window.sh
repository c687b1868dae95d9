#!/usr/bin/env bash
# The Windows window under Wine, in an X server (Xvfb), driven with xdotool
# on each control where the window has it, as a user would:
#   scripts/windows-window.sh BUILD_DIR           the whole check
#   scripts/windows-window.sh BUILD_DIR --smoke   start, measure, close
# The whole check starts VorsilProject.exe, measures its start and its
# client area (xwininfo), walks the tab order, Alt+A, Enter and Space on the
# help button, then builds the list of C:\essai\jedi (a copy of a Free
# Pascal package) through the build dialog, saves it, clears, loads it
# back and searches it: the saved file must be byte-identical to
# `vorsil.exe harvest` of that folder and the results must be the entries
# `vorsil.exe search` prints; then edits in the list pane (typing, Shift
# with the arrows, copy and paste, undo) and loads the list over the edits. The window's texts are read with
# lit_fenetre.exe (WM_GETTEXT). Wine runs in the tree's one prefix,
# build-win/wine (scripts/commun.sh).
set -euo pipefail
source "$(dirname "$0")/commun.sh"
racine="$RACINE"
bw="$(cd "${1:?BUILD_DIR}" && pwd)"
mode="${2:-complet}"
for outil in Xvfb xwininfo xdotool wine; do
  command -v "$outil" >/dev/null || { echo "windows-window.sh: $outil missing (scripts/setup.sh windows wine-window)" >&2; exit 1; }
done
[ -f "$bw/bin/VorsilProject.exe" ] || { echo "windows-window.sh: $bw/bin/VorsilProject.exe missing" >&2; exit 1; }

tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-wine-XXXXXX")
wine_pour
trap 'wine_arrete; rm -rf "$tampon"' EXIT
# A Wine server started without a display would serve this run.
wineserver -k >/dev/null 2>&1 || true

dans_ecran env BIN="$bw/bin" TAMPON="$tampon" MODE="$mode" \
  bash "$racine/scripts/windows-window-dedans.sh"
