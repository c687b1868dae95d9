#!/usr/bin/env bash
# The picture of the Windows window: VorsilProject.exe under Wine in an X
# server (Xvfb), the prepared list Vorsil.txt loaded through the load
# command and its dialog (which starts in the program's folder, where the
# list lies beside it), and the search for "move". Written to
# BUILD_DIR/screenshot-windows.png, or, with --docs, over the README's
# picture docs/screenshot-windows.png.
#   scripts/screenshot-windows.sh [--docs] [BUILD_DIR]    (default: build-win32, made by scripts/windows.sh)
set -euo pipefail
source "$(dirname "$0")/commun.sh"
racine="$RACINE"
docs=""
[ "${1:-}" = --docs ] && { docs=1; shift; }
bw="$(cd "${1:-build-win32}" && pwd)"
sortie="$bw/screenshot-windows.png"
[ -n "$docs" ] && sortie="$racine/docs/screenshot-windows.png"
[ -f "$bw/bin/VorsilProject.exe" ] || { echo "screenshot-windows.sh: $bw/bin/VorsilProject.exe missing (bash scripts/windows.sh)" >&2; exit 1; }
liste="$racine/build-win/Vorsil.txt"
[ -s "$liste" ] || { echo "screenshot-windows.sh: $liste missing (bash scripts/windows.sh)" >&2; exit 1; }
cp "$liste" "$bw/bin/Vorsil.txt"
tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-capture-XXXXXX")
wine_pour
trap 'wine_arrete; rm -rf "$tampon"' EXIT
wineserver -k >/dev/null 2>&1 || true

cat >"$tampon/dedans.sh" <<'DEDANS'
set -euo pipefail
NOM_SCRIPT=screenshot-windows
source "$RACINE/scripts/commun.sh"
source "$RACINE/scripts/wine-fenetre.sh"
wine_prepare
demarre_programme
sleep 0.5
origine
n=$(tr -cd '\n' <"$BIN/Vorsil.txt" | wc -c)
clique_controle $BOUTON_CHARGER
repond_dialogue Open 'Vorsil.txt'
printf '%s m\xe9thodes' "$n" >"$TAMPON/methodes"
attend_texte Label1 "$TAMPON/methodes" 60 || echoue "the prepared list did not load"
wine "$BIN/vorsil.exe" search move "$(winepath -w "$BIN/Vorsil.txt")" </dev/null | tr -d '\r' | sed 's/$/\r/' >"$TAMPON/move"
cherche move
attend_texte RichEdit2 "$TAMPON/move" 20 || echoue "the search for move did not give what vorsil.exe search prints"
sleep 1
import -window "$(xwininfo -name Form1 | awk '/Window id:/ { print $4 }')" "$SORTIE"
echo "screenshot-windows: $n entries loaded, $(wc -l <"$TAMPON/move") found for move; picture in $SORTIE"
xdotool key alt+F4
DEDANS

dans_ecran env BIN="$bw/bin" TAMPON="$tampon" RACINE="$racine" SORTIE="$sortie" \
  bash "$tampon/dedans.sh"
