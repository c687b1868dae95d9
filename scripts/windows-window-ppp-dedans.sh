#!/usr/bin/env bash
# Runs inside the X server for windows-window-ppp.sh (see there).
set -euo pipefail
source "$(dirname "$0")/commun.sh"
source "$RACINE/scripts/wine-fenetre.sh"
drive="$WINEPREFIX/drive_c"
wine_prepare
CONTROLES=$(lit noms)   # every control of the window's table, by name
[ -n "$CONTROLES" ] || echoue "lit_fenetre names no control of the window's table"

reglage() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 ||
    echoue "cannot set LogPixels to $1"
}
# Waits, at most 10 s, until `$1` (a command) succeeds; 1 if it never did.
attend() {
  local fin=$(($(date +%s) + 10))
  until "$@"; do
    [ "$(date +%s)" -lt "$fin" ] || return 1
    sleep 0.2
  done
}
# Starts the window and waits, at most 10 s, for its client area to be $1.
demarre() {
  demarre_programme
  attend client_est "$1" || echoue "the client area is $(lit client Form1 | cut -d+ -f1), not $1"
  origine
  fenetre=$(xwininfo -name Form1 | awk '/Window id:/ { print $4 }')
}
client_est() { [ "$(lit client Form1 | cut -d+ -f1)" = "$1" ]; }
ferme() {
  clique $VIDE_FENETRE
  ferme_programme "$programme"
}
# Every control's place, one "NAME X Y WIDTH HEIGHT" a line, into $1;
# fails when one cannot be read (lit says why).
releve() {
  local nom lu
  for nom in $CONTROLES; do
    lu=$(lit place "$nom") || echoue "cannot read the place of control $nom"
    echo "$nom $lu"
  done >"$1"
}
# Each edge of the places of $2 within a pixel of $3 / 2 times that of $1
# (the labels, sized to their texts, by their left and top edges only);
# prints each control that is not, as $4 says, and fails then.
proportion() {
  paste -d' ' "$1" "$2" | awk -v k="$3" -v quoi="$4" '
    function loin(a, b) { d = 2 * b - k * a; return d > 2 || d < -2 }
    { if (loin($2, $7) || loin($3, $8) ||
          ($1 != "Label2" && $1 != "Label1" && (loin($2 + $4, $7 + $9) || loin($3 + $5, $8 + $10)))) {
        print quoi ": control " $1 " at " $7 " " $8 " " $9 " " $10 ", not " k "/2 times " $2 " " $3 " " $4 " " $5; bad = 1 } }
    END { exit bad }' >&2
}
# Waits, at most 10 s, until every control's place is $3 / 2 times its
# place in $1 (read into $2), then fails as proportion does.
attend_proportion() {
  local reference="$1" releves="$2" k="$3" quoi="$4"
  proportion_tenue() { releve "$releves" && proportion "$reference" "$releves" "$k" "$quoi" 2>/dev/null; }
  attend proportion_tenue || proportion "$reference" "$releves" "$k" "$quoi" || exit 1
}
# The uncovered strip of the client area, from client y 560 to its bottom, into $1.
bande() { import -window root -crop "${largeur}x$((hauteur - 560))+$X0+$((Y0 + 560))" "$1"; }

# The manifest the program carries: aware of each screen's dots per inch
# (Wine gives every program the screen's count, so only the file tells).
for reglage in '<dpiAware [^>]*>true/pm</dpiAware>' '<dpiAwareness [^>]*>PerMonitorV2</dpiAwareness>'; do
  LC_ALL=C grep -aq "$reglage" "$BIN/VorsilProject.exe" || echoue "VorsilProject.exe's manifest lacks $reglage"
done

# --- 96 dots per inch
reglage 96
# the window's texts in its fonts at 96 and 144, measured inside it
if [ -f "$BIN/vorsil_tests_win32.exe" ]; then
  wine "$BIN/vorsil_tests_win32.exe" --gtest_filter='FenetresPpp.*' </dev/null >"$TAMPON/ppp.log" 2>&1 ||
    { tr -d '\r' <"$TAMPON/ppp.log"; echoue "the tests at 144 dots per inch failed"; }
  echo "texts at 144 dots per inch (FenetresPpp.*): $(tr -d '\r' <"$TAMPON/ppp.log" | grep -o 'PASSED.*')"
fi

demarre 823x676
client=823x676 largeur=823 hauteur=676
releve "$TAMPON/places96"
# The strip as the first show paints it: more than one colour (the panes'
# white and their bevels), and two pictures 0.2 s apart alike.
bande_peinte() {
  bande "$TAMPON/bande-avant.png"
  [ "$(identify -format %k "$TAMPON/bande-avant.png")" -gt 1 ] || return 1
  sleep 0.2
  bande "$TAMPON/bande-encore.png"
  [ "$(compare -metric AE "$TAMPON/bande-avant.png" "$TAMPON/bande-encore.png" null: 2>&1 || true)" = 0 ]
}
attend bande_peinte || echoue "the window's lower strip is still changing 10 s after the first show"
import -window "$fenetre" "$BW/fenetre-96.png"

# Smaller, then larger again: every control shown, at its place, and the
# strip painted as at the first show.
xdotool windowsize "$fenetre" 823 560
attend client_est 823x560 || echoue "the client area does not become 823x560"
xdotool windowsize "$fenetre" 823 676
attend client_est 823x676 || echoue "the client area does not become 823x676 again"
tous_montres() {
  local nom
  for nom in $CONTROLES; do [ "$(lit montre "$nom")" = 1 ] || return 1; done
}
attend tous_montres || echoue "a control is hidden after the window was made smaller and larger again"
memes_places() { releve "$TAMPON/places-retour" && cmp -s "$TAMPON/places96" "$TAMPON/places-retour"; }
attend memes_places || { diff "$TAMPON/places96" "$TAMPON/places-retour" >&2; echoue "controls moved after the window was made smaller and larger again"; }
# The strip, as painted at the first show.
meme_bande() {
  bande "$TAMPON/bande-apres.png"
  differents=$(compare -metric AE "$TAMPON/bande-avant.png" "$TAMPON/bande-apres.png" null: 2>&1 || true)
  [ "$differents" = 0 ]
}
attend meme_bande || echoue "after the window was made smaller and larger again, $differents pixels of the uncovered strip differ from the first show"
echo "smaller and larger again: every control shown at its place; the uncovered strip as at the first show"

# A name typed without an extension for a file that does not exist.
rm -rf "$drive/listes"
mkdir -p "$drive/listes"
clique_controle $BOUTON_CHARGER
repond_dialogue Open 'C:\listes\absent2'
verifie_boite_erreur "Impossible d'ouvrir le fichier C:\\listes\\absent2.txt"
clique_controle $BOUTON_ETABLISSEMENT
repond_dialogue Open 'C:\listes\sans'
clique_controle $BOUTON_ETABLISSEMENT
attend_fenetre Open 20 || echoue "no build dialog the second time"
nom_propose() {
  rm -f "$drive/controle.txt"
  lit nom Open 'C:\controle.txt' >/dev/null && [ "$(cat "$drive/controle.txt")" = sans.txt ]
}
attend nom_propose || echoue "the next build proposes \"$(cat "$drive/controle.txt" 2>/dev/null)\", not sans.txt"
xdotool key Escape
attend_fermeture Open 20 || echoue "the build dialog does not close with Escape"
echo "default extension: \"$(cat "$TAMPON/erreur")\"; the next build proposes sans.txt"

# A change of dots per inch while the window is shown, and back.
lit ppp 144 96 >/dev/null || echoue "cannot send the window a change to 144 dots per inch"
attend_proportion "$TAMPON/places96" "$TAMPON/places-change" 3 "changed to 144"
lit ppp 96 144 >/dev/null || echoue "cannot send the window a change back to 96 dots per inch"
rendues() { releve "$TAMPON/places-rendu" && cmp -s "$TAMPON/places96" "$TAMPON/places-rendu"; }
attend rendues || { diff "$TAMPON/places96" "$TAMPON/places-rendu" >&2; echoue "controls moved after a change to 144 dots per inch and back"; }
echo "change to 144 dots per inch and back: every control scaled, then at its place again"
ferme

# --- 144 dots per inch
reglage 144
demarre 1235x1014
client=1235x1014 largeur=1235 hauteur=1014
aide=$(lit client Aide | cut -d+ -f1)
[ "$aide" = 750x579 ] || echoue "at 144 the help window's client area is $aide, not 750x579"
printf 'Unit a.pas; function A;\r\nUnit b.pas; function B;\r\n' >"$drive/listes/petite.txt"
clique_controle $BOUTON_CHARGER
repond_dialogue Open 'C:\listes\petite.txt'
printf '2 m\xe9thodes' >"$TAMPON/methodes"
attend_texte Label1 "$TAMPON/methodes" 20 || echoue "at 144 the load does not show \"2 méthodes\""
attend_proportion "$TAMPON/places96" "$TAMPON/places144" 3 "at 144"
# The pointer off the load button, whose tooltip would show in the picture.
xdotool mousemove $((X0 + 1125)) $((Y0 + 135))
sleep 1
import -window "$fenetre" "$BW/fenetre-144.png"
echo "at 144 dots per inch: client area $client, the help window's $aide; every control at 1.5 times its place"
ferme
reglage 96
