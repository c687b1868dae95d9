#!/usr/bin/env bash
# The Win32 window's figures as a user gets them, inside the X server of
# bench/windows.sh: VorsilProject.exe driven with xdotool through the
# system's file dialogs and clipboard over a list of 1,000,000 entries,
# timed from outside by chrono_fenetre_win32.exe (see there): the load
# (the dialog's start, then from Enter in the dialog to the count shown
# and the window idle), the save (from Enter to the file whole and the
# window idle), the copy of everything (Ctrl+A until the whole text is
# selected, then from Ctrl+C to the clipboard changed and the window
# idle), the search of 100,000 results (from the button's release to the
# results pane filled and painted). Each figure REPETITIONS times (default
# 5): median, least and most. GESTIONNAIRE is a window manager's command
# to start first (none by default, as in the window's checks). Needs BIN,
# WINEPREFIX, RACINE, TAMPON, DISPLAY.
set -euo pipefail
NOM_SCRIPT=bench/windows-dialogues
source "$(dirname "$0")/../scripts/commun.sh"
source "$RACINE/scripts/wine-fenetre.sh"
fois="${REPETITIONS:-5}"
drive="$WINEPREFIX/drive_c"
mkdir -p "$drive/banc"
rm -f "$drive/banc/sortie.txt"
# The list of bench_fenetre_win32: one entry in ten matches "move".
awk 'BEGIN { for (i = 0; i < 1000000; ++i) {
  nom = (i % 10 == 0 ? "MoveThing" : "Other") i
  printf "Unit unit%d.pas; function %s(h: THandle): BOOL; stdcall; external kernel32 name '\''%s'\'';\r\n", i % 997, nom, nom } }' \
  >"$drive/banc/liste.txt"
octets=$(stat -c %s "$drive/banc/liste.txt")
# The results pane's text: the 100,000 matching entries, CR LF between them.
resultats=$(($(grep -c Move "$drive/banc/liste.txt") ))
longueur=$(($(grep Move "$drive/banc/liste.txt" | wc -c) - 2))

wine_prepare
if [ -n "${GESTIONNAIRE:-}" ]; then
  $GESTIONNAIRE >/dev/null 2>&1 &
  gestionnaire=$!
  sleep 0.5
fi
wine "$BIN/VorsilProject.exe" </dev/null >"$TAMPON/programme.log" 2>&1 &
programme=$!
attend_fenetre Form1 30 || echoue "no window \"Form1\" after 30 s"
sleep 0.5
origine
coproc CHRONO { wine "$BIN/chrono_fenetre_win32.exe" 2>/dev/null; }
# Sends one command to the stopwatch and prints its answer.
demande() {
  local reponse
  echo "$*" >&"${CHRONO[1]}"
  read -r reponse <&"${CHRONO[0]}"
  reponse="${reponse%$'\r'}"
  [ "$reponse" != delai ] || echoue "\"$*\" not met after 120 s"
  echo "$reponse"
}
demande depart >/dev/null

# Median, least and most of the numbers given: "M ms (L-P)".
resume() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.0f ms (%.0f-%.0f)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

debuts=() charges=() repos=()
for ((i = 0; i < fois; ++i)); do
  demande depart >/dev/null
  clique_controle $BOUTON_CHARGER
  debuts+=("$(demande visible Open)")
  sleep 0.3
  xdotool type --delay 5 'C:\banc\liste.txt'
  demande depart >/dev/null
  xdotool key Return
  printf '1000000 m\xe9thodes\n' >"$TAMPON/methodes"
  charges+=("$(demande texte Label1 "$(cat "$TAMPON/methodes")")")
  repos+=("$(demande repos)")
done
echo "load of 1,000,000 entries through the Open dialog: the dialog shown $(resume "${debuts[@]}") after the click;"
echo "  from Enter to the count shown $(resume "${charges[@]}"), to the window idle $(resume "${repos[@]}") (target <= 1000)"

sauves=()
for ((i = 0; i < fois; ++i)); do
  rm -f "$drive/banc/sortie.txt"
  clique_controle $BOUTON_SAUVER
  demande visible 'Save As' >/dev/null
  sleep 0.3
  xdotool type --delay 5 'C:\banc\sortie.txt'
  demande depart >/dev/null
  xdotool key Return
  sauves+=("$(demande fichier 'C:\banc\sortie.txt' "$octets")")
done
cmp -s "$drive/banc/sortie.txt" "$drive/banc/liste.txt" || echoue "the saved list differs from the loaded one"
echo "save of 1,000,000 entries through the Save As dialog, from Enter to the file whole and the window idle: $(resume "${sauves[@]}") (target <= 1000)"

selections=() copies=()
clique 200 300 # inside RichEdit1
for ((i = 0; i < fois; ++i)); do
  xdotool key ctrl+Home
  demande repos >/dev/null
  demande depart >/dev/null
  xdotool key ctrl+a
  selections+=("$(demande selection RichEdit1 "$octets")")
  demande depart >/dev/null
  xdotool key ctrl+c
  copies+=("$(demande presse)")
done
echo "copy of 1,000,000 entries: Ctrl+A until the whole text is selected and painted $(resume "${selections[@]}"),"
echo "  then from Ctrl+C to the clipboard written and the window idle $(resume "${copies[@]}") (target for both <= 1000)"

# The search is timed from the button's release; the delay from xdotool's
# start to the window's seeing the button pressed, measured the same way,
# is the stopwatch's own share of each figure.
cherches=() latences=()
for ((i = 0; i < fois; ++i)); do
  cherche zzzz
  demande repos >/dev/null
  clique_controle $CHAMP_RECHERCHE
  xdotool key End shift+Home BackSpace
  xdotool type --delay 5 move
  demande repos >/dev/null
  set -- $(place_controle $BOUTON_CHERCHER)
  xdotool mousemove $((X0 + $1 + $3 / 2)) $((Y0 + $2 + $4 / 2))
  demande depart >/dev/null
  xdotool mousedown 1
  latences+=("$(demande enfonce BitBtnChercheUnit)")
  demande depart >/dev/null
  xdotool mouseup 1
  cherches+=("$(demande longueur RichEdit2 "$longueur")")
done
echo "search for move, $resultats results, from the button's release to the results pane filled and the window idle: $(resume "${cherches[@]}")"
echo "  of which the stopwatch's own delay (xdotool to the window seeing the button pressed): $(resume "${latences[@]}") (target for the window's share <= 100)"

exec {CHRONO[1]}>&-
xdotool key alt+F4
sleep 1
kill "$programme" 2>/dev/null || true
[ -z "${gestionnaire:-}" ] || kill "$gestionnaire" 2>/dev/null || true
