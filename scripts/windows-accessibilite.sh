#!/usr/bin/env bash
# What a screen reader reads of the Windows window's panes, under Wine and
# Xvfb: starts VorsilProject.exe and reads, with lit_accessible.exe (the
# system's accessibility layer, from another process), each pane's role,
# name, state and value before and after a load of Vorsil.txt and a caret
# move and a search, the other controls' objects, and the events the panes
# send, during a build too. The 32-bit build only: Wine's 64-bit half gives no accessible object
# to another process for any window (E_NOINTERFACE, the system's buttons too).
#   scripts/windows-accessibilite.sh BUILD_DIR LISTE
# BUILD_DIR is a Windows build (bin/*.exe), LISTE the list file to load.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
racine="$RACINE"

if [ "${1:-}" != --dedans ]; then
  bw="$(cd "${1:?BUILD_DIR}" && pwd)"
  liste="$(realpath "${2:?LISTE}")"
  for f in "$bw/bin/VorsilProject.exe" "$bw/bin/lit_fenetre.exe" "$bw/bin/lit_accessible.exe" "$liste"; do
    [ -f "$f" ] || { echo "windows-accessibilite.sh: $f missing" >&2; exit 1; }
  done
  tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-wine-a11y-XXXXXX")
  # The tree's one prefix, which both widths share (scripts/commun.sh).
  wine_pour
  trap 'wine_arrete; rm -rf "$tampon"' EXIT
  wineserver -k >/dev/null 2>&1 || true
  dans_ecran env BIN="$bw/bin" LISTE="$liste" TAMPON="$tampon" NOM_SCRIPT=windows-accessibilite \
    bash "$racine/scripts/windows-accessibilite.sh" --dedans
  exit 0
fi

# --- inside the X server
source "$racine/scripts/wine-fenetre.sh"
drive="$WINEPREFIX/drive_c"
wine_prepare
acc() { wine "$BIN/lit_accessible.exe" "$@" </dev/null 2>>"$TAMPON/acc.err" | tr -d '\r'; }
# Checks that pane $1's line of `acc panes` is $2.
pane() {
  local lu
  lu=$(acc panes | grep "^$1 ") || echoue "no accessible object for pane $1: $(tr -d '\r' <"$TAMPON/acc.err" | grep -v '^[0-9a-f]*:\(fixme\|err\)' | tail -3)"
  [ "$lu" = "$2" ] || echoue "$3: pane $1 reads [$lu], not [$2]"
  echo "  $lu"
}

demarre_programme
sleep 0.5
origine

liste="Liste des API"
resultats="Résultats de la recherche"
echo "at the start:"
pane RichEdit1 "RichEdit1 role=42 state=focusable name=\"$liste\" value=\"\"" "at the start"
pane RichEdit2 "RichEdit2 role=42 state=focusable name=\"$resultats\" value=\"\"" "at the start"

# The other controls: the system's own objects, each button named by its
# caption (Wine's objects for buttons are plain clients, role 10; Windows'
# are push buttons, 43), the edit field a text (42) named by the window's table.
acc autres >"$TAMPON/autres" || echoue "a control of the main window has no accessible object"
while IFS= read -r attendu; do
  id=${attendu%% *}
  lu=$(grep "^$id " "$TAMPON/autres") || echoue "control $id has no accessible object"
  case "$lu" in
    $attendu) ;;
    *) echoue "control $id reads [$lu], not [$attendu]" ;;
  esac
done <<'ATTENDUS'
ButtonErtablissementDeLaListe role=[14][03] name="Etablissement de la liste des API à partir des sources Delphi"
BitBtnAuverLaListe role=[14][03] name="Sauver la liste des API dans un fichier"
BitBtnChercheUnit role=[14][03] name="Trouver l'unit de la fonction API : "
Edit1 role=42 name="Fonction API à chercher"
BitBtnChargerUneListe role=[14][03] name="Charger une liste des API à partir d'un fichier"
ButtonEffacerLaListe role=[14][03] name="Efface la liste des API"
BitBtn1 role=[14][03] name="Aide"
ATTENDUS
echo "the other controls: $(wc -l <"$TAMPON/autres") objects of the system's own; the buttons named by their captions:"
sed 's/^/  /' "$TAMPON/autres"

# The events, heard from another process while the list loads and the caret moves.
rm -f "$drive/evenements.txt" "$drive/evenements.txt.fin"
wine "$BIN/lit_accessible.exe" evenements 'C:\evenements.txt' 120 </dev/null >/dev/null 2>&1 &
ecoute=$!
for _ in $(seq 1 100); do grep -q pret "$drive/evenements.txt" 2>/dev/null && break; sleep 0.1; done
grep -q pret "$drive/evenements.txt" 2>/dev/null || echoue "the event hook is not set after 10 s"

cp "$LISTE" "$drive/Vorsil.txt"
premiere=$(head -n 1 "$LISTE" | tr -d '\r')
deuxieme=$(sed -n 2p "$LISTE" | tr -d '\r')
clique_controle $BOUTON_CHARGER
repond_dialogue Open 'C:\Vorsil.txt'
attend_texte RichEdit1 "$LISTE" 60 || echoue "the load does not fill the list pane"
echo "after the load of Vorsil.txt:"
pane RichEdit1 "RichEdit1 role=42 state=focusable name=\"$liste\" value=\"$premiere\"" "after the load"

clique 200 300   # inside RichEdit1
xdotool key ctrl+Home Down
# Waits, at most 10 s, until `acc panes` has the line $1.
attend_pane() {
  local fin=$(($(date +%s) + 10))
  until acc panes | grep -qxF "$1"; do
    [ "$(date +%s)" -lt "$fin" ] || return 1
    sleep 0.2
  done
}
attend_pane "RichEdit1 role=42 state=focusable,focused name=\"$liste\" value=\"$deuxieme\"" || true
echo "after a click into the list pane, Ctrl+Home and Down:"
pane RichEdit1 "RichEdit1 role=42 state=focusable,focused name=\"$liste\" value=\"$deuxieme\"" "after Down"
pane RichEdit2 "RichEdit2 role=42 state=focusable name=\"$resultats\" value=\"\"" "after Down"

# A search: the results pane's value is its first result, where its caret is.
resultat=$(grep -i -m1 movefile "$LISTE" | tr -d '\r')
cherche MoveFile
attend_pane "RichEdit2 role=42 state=focusable name=\"$resultats\" value=\"$resultat\"" || true
echo "after a search for MoveFile:"
pane RichEdit2 "RichEdit2 role=42 state=focusable name=\"$resultats\" value=\"$resultat\"" "after a search"

# A build, which appends after the caret's line: the list pane's value
# stays, so it sends no value change.
rm -rf "$drive/a11y-sources"
cp -r /usr/share/fpcsrc/3.2.2/packages/winunits-jedi "$drive/a11y-sources"
n=$(( $(tr -cd '\n' <"$LISTE" | wc -c) + $(wine "$BIN/vorsil.exe" harvest 'C:\a11y-sources' </dev/null | tr -cd '\n' | wc -c) ))
clique_controle $BOUTON_ETABLISSEMENT
repond_dialogue Open 'C:\a11y-sources\sans'
for _ in $(seq 1 300); do
  texte_controle Label1 "$TAMPON/compte" && [ "$(cat "$TAMPON/compte")" = "$n" ] && break
  sleep 0.2
done
[ "$(cat "$TAMPON/compte")" = "$n" ] || echoue "the build does not end with $n entries"
echo "after a build of C:\\a11y-sources: $n entries"
rm -rf "$drive/a11y-sources"

# The listener ends once the search's event has come, or after 10 s.
fin=$(($(date +%s) + 10))
until tr -d '\r' <"$drive/evenements.txt" | grep -qxF "RichEdit2 valuechange value=\"$resultat\"" ||
  [ "$(date +%s)" -ge "$fin" ]; do
  sleep 0.2
done
: >"$drive/evenements.txt.fin"
wait "$ecoute" || echoue "lit_accessible.exe evenements failed"
evenements=$(tr -d '\r' <"$drive/evenements.txt")
for attendu in "RichEdit1 valuechange value=\"$premiere\"" "RichEdit1 focus" "RichEdit1 caretlocationchange" \
  "RichEdit1 valuechange value=\"$deuxieme\"" "RichEdit2 valuechange value=\"$resultat\""; do
  grep -qxF "$attendu" <<<"$evenements" || echoue "no event [$attendu] among: $(sort <<<"$evenements" | uniq -c)"
done
# Each value change tells a value other than the one told before it.
for id in RichEdit1 RichEdit2; do
  redit=$(grep "^$id valuechange" <<<"$evenements" | uniq -d | head -3)
  [ -z "$redit" ] || echoue "pane $id tells the same value twice in a row: $redit"
done
for id in RichEdit1 RichEdit2; do
  echo "events from pane $id: $(grep "^$id " <<<"$evenements" | sed 's/ value=.*//' | sort | uniq -c | awk '{ printf "%s %s ", $1, $3 }')"
done
kill -0 "$programme" 2>/dev/null || echoue "VorsilProject.exe died"
echo "windows-accessibilite: the panes read as a screen reader reads them"
