#!/usr/bin/env bash
# Runs inside the X server for windows-window.sh (see there).
set -euo pipefail
source "$(dirname "$0")/commun.sh"
source "$RACINE/scripts/wine-fenetre.sh"
drive="$WINEPREFIX/drive_c"
wine_prepare

# --- the controls' tests, which need a display
if [ "$MODE" != "--smoke" ] && [ -f "$BIN/vorsil_tests_win32.exe" ]; then
  wine "$BIN/vorsil_tests_win32.exe" --gtest_filter='Fenetres.*:*/FenetresDemarrage.*' </dev/null >"$TAMPON/fenetres.log" 2>&1 ||
    { tr -d '\r' <"$TAMPON/fenetres.log"; echoue "the controls' tests failed"; }
  echo "controls' tests (Fenetres.*, FenetresDemarrage): $(tr -d '\r' <"$TAMPON/fenetres.log" | grep -o 'PASSED.*')"
fi

# --- start
t0=$(date +%s.%N)
demarre_programme
echo "window \"Form1\" mapped $(depuis "$t0") s after the start (Wine's start included)"
sleep 0.5
kill -0 "$programme" 2>/dev/null || echoue "VorsilProject.exe died"
taille=$(xwininfo -name Form1 | awk '/Width:/ { l = $2 } /Height:/ { h = $2 } /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print l "x" h "+" x "+" y }')
echo "client area (xwininfo): $taille; as Windows sees it: $(lit client Form1)"
[ "${taille%%+*}" = "823x676" ] || echoue "client area is ${taille%%+*}, not 823x676"
[ "$(lit client Form1 | cut -d+ -f1)" = "823x676" ] || echoue "GetClientRect is not 823x676"
[ "$(lit client Form1 | cut -d' ' -f3)" = "831x703+192+107" ] || echoue "the main window is not 831x703 at 192, 107"
origine

ferme() {
  ferme_programme "$programme"
  echo "closed with Alt+F4"
}

if [ "$MODE" = "--smoke" ]; then
  ferme
  exit 0
fi

# --- keyboard: the tab order both ways, Alt+A, Enter and Space on a button
focus() { lit focus | cut -d' ' -f1; }
[ "$(focus)" = ButtonErtablissementDeLaListe ] || echoue "the focus starts on $(focus), not on ButtonErtablissementDeLaListe"
ordre=($TAB_ORDRE)
for ((i = 1; i <= ${#ordre[@]}; i++)); do
  xdotool key Tab
  attendu=${ordre[$((i % ${#ordre[@]}))]}
  [ "$(focus)" = "$attendu" ] || echoue "Tab $i gives focus $(focus), not $attendu"
done
xdotool key shift+Tab
[ "$(focus)" = BitBtn1 ] || echoue "Shift+Tab from the first control gives $(focus), not BitBtn1"
# Waits, at most 5 s, for the help window to be shown (1) or hidden (0).
aide() {
  for _ in $(seq 1 25); do
    [ "$(lit visible Aide)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
for touche in alt+a Return space; do
  xdotool key "$touche"
  aide 1 || echoue "$touche on BitBtn1 does not show the help window"
  xdotool key alt+F4
  aide 0 || echoue "Alt+F4 does not hide the help window"
  # Without a window manager, a click makes the main window active again.
  clique $VIDE_FENETRE
  fin=$(($(date +%s) + 10))
  until [ "$(focus)" = BitBtn1 ]; do
    [ "$(date +%s)" -lt "$fin" ] || echoue "the focus comes back to $(focus), not to BitBtn1"
    sleep 0.1
  done
done
echo "tab order, Shift+Tab, Alt+A, Enter and Space on the help button: as expected"

[ "$(lit infobulles)" = 2 ] || echoue "the main window has $(lit infobulles) tooltips, not 2"

# --- the help window's text: 30 lines, the last one empty
lit aide 'C:\aide.txt' >/dev/null || echoue "cannot read the help window's text"
aide_texte="$WINEPREFIX/drive_c/aide.txt"
[ "$(tr -cd '\n' <"$aide_texte" | wc -c)" = 29 ] || echoue "the help text does not hold 30 lines"
head -c 51 "$aide_texte" | cmp -s - <(printf "Un programme qui vous permet de TROUVER l'UNIT \xe0 d\xe9") ||
  echoue "the help text does not begin as it should"
[ "$(tail -c 8 "$aide_texte" | od -An -c | tr -d ' ')" = 'etc...\r\n' ] || echoue "the help text does not end with etc... and an empty line"
[ "$(lit client Aide | cut -d' ' -f1,3 | sed 's/+[0-9]*+[0-9]* / /')" = "500x386 508x413+192+107" ] ||
  echoue "the help window is $(lit client Aide), not a client area of 500x386 in 508x413 at 192, 107"
echo "help window: the 30 lines of the help text; $(lit client Aide)"

# --- anchors on resize, and the splitter
place() {
  local lu
  lu=$(lit place "$1")
  [ "$lu" = "$2" ] || echoue "$3: control $1 is at \"$lu\", not \"$2\""
}
attend_taille() {
  for _ in $(seq 1 25); do
    [ "$(lit client Form1 | cut -d+ -f1)" = "$1" ] && return 0
    sleep 0.2
  done
  echoue "the client area does not become $1"
}
place Panel2 "16 120 799 512" "stored layout"
place Panel3 "16 639 799 36" "stored layout"
place RichEdit1 "17 121 385 510" "stored layout"
place Splitter1 "402 121 7 510" "stored layout"
place RichEdit2 "409 121 405 510" "stored layout"
lit taille 1023 776 >/dev/null
attend_taille 1023x776
place Panel2 "16 120 999 612" "wider and taller"
place Panel3 "16 739 999 36" "wider and taller"
place RichEdit1 "17 121 385 610" "wider and taller"
place RichEdit2 "409 121 605 610" "wider and taller"
place ButtonErtablissementDeLaListe "16 8 321 25" "wider and taller"
place BitBtn1 "504 56 75 25" "wider and taller"
lit taille 823 676 >/dev/null
attend_taille 823x676
place RichEdit2 "409 121 405 510" "back to the stored size"
# Drags the splitter, held 3 pixels into it, to client x $1: the list pane
# is then $1 - 20 wide (Panel2 at 16, its bevel 1).
glisse() {
  local x
  x=$(lit place Splitter1 | cut -d' ' -f1)
  xdotool mousemove $((X0 + x + 3)) $((Y0 + 300)) mousedown 1
  xdotool mousemove $((X0 + $1)) $((Y0 + 300))
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}
glisse 505
place RichEdit1 "17 121 485 510" "splitter dragged 100 to the right"
place RichEdit2 "509 121 305 510" "splitter dragged 100 to the right"
glisse 0
place RichEdit1 "17 121 30 510" "splitter dragged past the left edge"
glisse 1200
place RichEdit2 "784 121 30 510" "splitter dragged past the right edge"
glisse 405
place RichEdit1 "17 121 385 510" "splitter dragged back"
echo "anchors on resize and the splitter (neither pane narrower than 30): as expected"

# --- build of C:\essai\jedi through the build dialog
rm -rf "$drive/essai"
mkdir -p "$drive/essai"
cp -r /usr/share/fpcsrc/3.2.2/packages/winunits-jedi "$drive/essai/jedi"
t0=$(date +%s.%N)
wine "$BIN/vorsil.exe" harvest 'C:\essai\jedi' -o 'C:\essai\recolte.txt' </dev/null
th=$(depuis "$t0")
attendu="$drive/essai/recolte.txt"
n=$(tr -cd '\n' <"$attendu" | wc -c)
[ "$n" -gt 0 ] || echoue "vorsil.exe harvest found nothing"
echo "vorsil.exe harvest C:\\essai\\jedi: $n entries in $th s (Wine's start included)"

clique_controle $BOUTON_ETABLISSEMENT
t0=$(date +%s.%N)
repond_dialogue Open 'C:\essai\jedi\sans'
attend_texte RichEdit1 "$attendu" 300 || echoue "the list pane does not hold the harvest after 300 s"
echo "build through the window: $n entries in $(depuis "$t0") s (dialog included)"
texte_controle Label1 "$TAMPON/label1"
[ "$(cat "$TAMPON/label1")" = "$n" ] || echoue "Label1 shows \"$(cat "$TAMPON/label1")\", not $n"

# --- save, clear, load back
clique_controle $BOUTON_SAUVER
repond_dialogue 'Save As' 'C:\essai\sortie'
sauve="$drive/essai/sortie.txt"
for _ in $(seq 1 100); do [ -f "$sauve" ] && break; sleep 0.1; done
cmp "$sauve" "$attendu" || echoue "the saved list differs from vorsil.exe harvest"
echo "saved as C:\\essai\\sortie.txt (default extension added): byte-identical to vorsil.exe harvest"

clique_controle $BOUTON_EFFACER
: >"$TAMPON/vide"
attend_texte RichEdit1 "$TAMPON/vide" 20 || echoue "the clear leaves the list pane not empty"
echo "cleared"

clique_controle $BOUTON_CHARGER
t0=$(date +%s.%N)
repond_dialogue Open 'C:\essai\sortie.txt'
attend_texte RichEdit1 "$attendu" 60 || echoue "the load does not give back the saved list"
printf '%s m\xe9thodes' "$n" >"$TAMPON/methodes"
attend_texte Label1 "$TAMPON/methodes" 10 || echoue "Label1 does not show \"$n m\xe9thodes\""
echo "loaded back in $(depuis "$t0") s (dialog included); Label1 shows \"$n méthodes\""

# --- a load that fails: the error box, and the list and Label1 as they were
clique_controle $BOUTON_CHARGER
repond_dialogue Open 'C:\essai\absent.txt'
verifie_boite_erreur "Impossible d'ouvrir le fichier C:\\essai\\absent.txt"
attend_texte Label1 "$TAMPON/methodes" 10 || echoue "a failed load changed Label1"
attend_texte RichEdit1 "$attendu" 20 || echoue "a failed load changed the list"
echo "failed load: error box \"VorsilProject\" with \"$(cat "$TAMPON/erreur")\"; list and Label1 unchanged"

# --- search
wine "$BIN/vorsil.exe" search MoveFile 'C:\essai\sortie.txt' </dev/null | tr -d '\r' >"$TAMPON/cherche.lf" || true
m=$(wc -l <"$TAMPON/cherche.lf")
[ "$m" -gt 0 ] || echoue "vorsil.exe search MoveFile found nothing"
sed 's/$/\r/' "$TAMPON/cherche.lf" >"$TAMPON/cherche.crlf"
cherche MoveFile
attend_texte RichEdit2 "$TAMPON/cherche.crlf" 20 || echoue "the results pane does not hold what vorsil.exe search prints"
echo "search MoveFile: the $m entries vorsil.exe search prints"

# --- editing in the list pane: typing, Shift+arrows, copy and paste, undo;
# then a load puts the caret back at the start with nothing selected
# Waits, at most 10 s, until the list pane holds the bytes given (printf format).
attend_liste() {
  printf "$1" >"$TAMPON/edite"
  attend_texte RichEdit1 "$TAMPON/edite" 10 || {
    texte_controle RichEdit1 "$TAMPON/lu"
    echoue "$2: the list pane holds \"$(od -An -c "$TAMPON/lu" | tr -s ' ' | head -c 200)\""
  }
}
clique_controle $BOUTON_EFFACER
attend_texte RichEdit1 "$TAMPON/vide" 20 || echoue "the clear leaves the list pane not empty"
clique 200 300   # inside RichEdit1 (client 17, 121, 385 x 510)
xdotool type --delay 20 "MoveFile"
xdotool key Return
xdotool type --delay 20 "Copy"
attend_liste 'MoveFile\r\nCopy' "typing MoveFile, Enter, Copy"
xdotool key shift+Left shift+Left shift+Left shift+Left
[ "$(lit selection RichEdit1)" = "10 14" ] ||
  echoue "Shift+Left 4 times selects \"$(lit selection RichEdit1)\", not 10 14"
xdotool key ctrl+c ctrl+End Return ctrl+v
attend_liste 'MoveFile\r\nCopy\r\nCopy' "Ctrl+C, Ctrl+End, Enter, Ctrl+V"
xdotool key ctrl+z
attend_liste 'MoveFile\r\nCopy\r\n' "Ctrl+Z after the paste"
xdotool key shift+Up
[ "$(lit selection RichEdit1)" = "10 16" ] ||
  echoue "Shift+Up selects \"$(lit selection RichEdit1)\", not 10 16"
clique_controle $BOUTON_CHARGER
repond_dialogue Open 'C:\essai\sortie.txt'
attend_texte RichEdit1 "$attendu" 60 || echoue "the load after editing does not give back the saved list"
[ "$(lit selection RichEdit1)" = "0 0" ] ||
  echoue "after a load the caret and selection are \"$(lit selection RichEdit1)\", not 0 0"
echo "editing in the list pane (typing, Enter, Shift+arrows, Ctrl+C, Ctrl+V, Ctrl+Z): as expected; a load puts the caret at the start"

# --- a close during a build waits for the walk to end: 32 copies of
# the folder (hard links) make a walk long enough to close in its middle
mkdir -p "$drive/essai/gros"
for i in $(seq 1 32); do cp -al "$drive/essai/jedi" "$drive/essai/gros/copie$i"; done
# Label1's count, or nothing when it cannot be read (the window gone).
compte() { texte_controle Label1 "$TAMPON/compte" && tr -cd '0-9' <"$TAMPON/compte" || true; }
c0=$(compte)
clique_controle $BOUTON_ETABLISSEMENT
repond_dialogue Open 'C:\essai\gros\sans'
# Alt+F4 once the walk has begun: its first files counted, far from its end.
fin=$(( $(date +%s) + 60 ))
until c1=$(compte) && [ "${c1:-0}" -gt "${c0:-0}" ]; do
  [ "$(date +%s)" -lt "$fin" ] || echoue "the build of C:\\essai\\gros shows no entry after 60 s"
  sleep 0.1
done
clique $VIDE_FENETRE
xdotool key alt+F4
t0=$(date +%s.%N)
c1=$(compte)
# The walk goes on: the count grows while the program still runs.
fin=$(( $(date +%s) + 60 ))
until c2=$(compte) && [ "${c2:-0}" -gt "${c1:-0}" ]; do
  kill -0 "$programme" 2>/dev/null || echoue "the program ended after Alt+F4 during a build, at ${c1:-no} entries: before the walk's end"
  [ "$(date +%s)" -lt "$fin" ] || echoue "the build did not go on after Alt+F4 ($c1 entries for 60 s)"
  sleep 0.1
done
fin=$(( $(date +%s) + 120 ))
while kill -0 "$programme" 2>/dev/null; do
  [ "$(date +%s)" -lt "$fin" ] || echoue "VorsilProject.exe still running 120 s after Alt+F4 during a build"
  sleep 0.2
done
wait "$programme" || echoue "VorsilProject.exe ended with an error"
echo "Alt+F4 during a build: the walk went on ($c1, then $c2 entries) and the program ended $(depuis "$t0") s later"
