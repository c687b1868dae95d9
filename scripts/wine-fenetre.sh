# Helpers for driving VorsilProject.exe under Wine in an X server (Xvfb)
# with xdotool, on each control where the window has it (lit_fenetre finds
# it by its name in the window's table); sourced, after commun.sh, by
# the scripts that run in windows-window.sh's and screenshot-windows.sh's X
# server. Needs BIN (the folder of VorsilProject.exe and lit_fenetre.exe)
# and WINEPREFIX set, and DISPLAY on the X server.

echoue() { echo "${NOM_SCRIPT:-windows-window}: $*" >&2; exit 1; }

# The words of Wine's own launcher when it fails to start a program (the
# program never ran): never the program's output, nor its failure.
LANCEUR_WINE='Application could not be started|ShellExecuteEx failed'

# What Wine's launcher said in the files given, on one line.
lanceur_dit() { tr -d '\r' <"$1" | grep -aE "$LANCEUR_WINE" | tr '\n' ' ' | head -c 200; }

# lit_fenetre.exe, which reads the running window through the system: its
# output, or its own exit code. When Wine's launcher fails to start it, it
# is started once more, saying so on standard error; a second such
# failure returns 125, said too, and nothing of the launcher's is output.
lit() {
  local essai code
  for essai in 1 2; do
    code=0
    wine "$BIN/lit_fenetre.exe" "$@" </dev/null >"$TAMPON/lit.out" 2>"$TAMPON/lit.err" || code=$?
    cat "$TAMPON/lit.out" "$TAMPON/lit.err" >"$TAMPON/lit.tout"
    if ! grep -aqE "$LANCEUR_WINE" "$TAMPON/lit.tout"; then
      tr -d '\r' <"$TAMPON/lit.out"
      return "$code"
    fi
    if [ "$essai" = 1 ]; then
      echo "${NOM_SCRIPT:-windows-window}: Wine could not start lit_fenetre.exe $* ($(lanceur_dit "$TAMPON/lit.tout")): starting it once more" >&2
    fi
  done
  echo "${NOM_SCRIPT:-windows-window}: Wine could not start lit_fenetre.exe $*, twice: $(lanceur_dit "$TAMPON/lit.tout")" >&2
  return 125
}

# The text of control $1 (its name in the window's table) into the Linux
# file $2 (through drive C:).
texte_controle() {
  rm -f "$WINEPREFIX/drive_c/controle.txt"
  lit texte "$1" 'C:\controle.txt' >/dev/null || return 1
  cp "$WINEPREFIX/drive_c/controle.txt" "$2"
}

# Waits, at most $2 seconds, for a top window named $1 to be mapped.
attend_fenetre() {
  local fin=$(( $(date +%s) + $2 ))
  while [ "$(date +%s)" -lt "$fin" ]; do
    xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    sleep 0.1
  done
  return 1
}

# Waits, at most $2 seconds, until no window named $1 is mapped.
attend_fermeture() {
  local fin=$(( $(date +%s) + $2 ))
  while [ "$(date +%s)" -lt "$fin" ]; do
    xwininfo -name "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}

# Starts VorsilProject.exe, its output in $TAMPON/programme.log, and waits
# at most 30 s for its window "Form1": sets `programme` to its pid. When
# Wine's launcher fails to start it, it is started once more, saying so;
# otherwise fails naming what failed: Wine's launcher, twice, or the
# program (ended before its window showed, or no window).
demarre_programme() {
  local essai fin
  for essai in 1 2; do
    wine "$BIN/VorsilProject.exe" </dev/null >"$TAMPON/programme.log" 2>&1 &
    programme=$!
    fin=$(($(date +%s) + 30))
    while kill -0 "$programme" 2>/dev/null && [ "$(date +%s)" -lt "$fin" ]; do
      xwininfo -name Form1 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
      sleep 0.1
    done
    kill -0 "$programme" 2>/dev/null && echoue "no window \"Form1\" 30 s after VorsilProject.exe started"
    if ! grep -aqE "$LANCEUR_WINE" "$TAMPON/programme.log"; then
      echoue "VorsilProject.exe ended before its window showed: $(tr -d '\r' <"$TAMPON/programme.log" | tail -3)"
    fi
    [ "$essai" = 2 ] ||
      echo "${NOM_SCRIPT:-windows-window}: Wine could not start VorsilProject.exe ($(lanceur_dit "$TAMPON/programme.log")): starting it once more" >&2
  done
  echoue "Wine could not start VorsilProject.exe, twice: $(lanceur_dit "$TAMPON/programme.log")"
}

# Where the main window's client area is on the screen: sets X0 and Y0.
origine() {
  local infos
  infos=$(xwininfo -name Form1)
  X0=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$infos")
  Y0=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$infos")
}

# Clicks at client point ($1, $2) of the main window.
clique() { xdotool mousemove $((X0 + $1)) $((Y0 + $2)) click 1; }

# The place of control $1 (its name in the window's table) in the main
# window's client area, as the window has it now: "X Y WIDTH HEIGHT".
place_controle() {
  local lu
  lu=$(lit place "$1") && [ "$(wc -w <<<"$lu")" = 4 ] || echoue "no place for control $1"
  echo "$lu"
}

# Clicks the centre of control $1 (its name in the window's table), where
# the window has it now.
clique_controle() {
  local place
  place=$(place_controle "$1") || exit 1
  set -- $place
  clique $(($1 + $3 / 2)) $(($2 + $4 / 2))
}

# Answers the system's file dialog $1 ("Open", "Save As") with the path $2.
repond_dialogue() {
  attend_fenetre "$1" 20 || echoue "no dialog \"$1\" after 20 s"
  sleep 0.3
  xdotool type --delay 5 "$2"
  xdotool key Return
  attend_fermeture "$1" 20 || echoue "dialog \"$1\" still open after 20 s"
}

# Waits, at most $3 seconds, until control $1's text is the file $2's bytes.
attend_texte() {
  local fin=$(( $(date +%s) + $3 )) lu="$TAMPON/lu.txt"
  while [ "$(date +%s)" -lt "$fin" ]; do
    texte_controle "$1" "$lu" && cmp -s "$lu" "$2" && return 0
    sleep 0.2
  done
  return 1
}

# The controls the checks click, by their names in the window's table
# (fenetre/DescriptionFenetre.cpp), which lit_fenetre finds them by.
BOUTON_ETABLISSEMENT=ButtonErtablissementDeLaListe
BOUTON_SAUVER=BitBtnAuverLaListe
BOUTON_CHARGER=BitBtnChargerUneListe
BOUTON_EFFACER=ButtonEffacerLaListe
BOUTON_CHERCHER=BitBtnChercheUnit
CHAMP_RECHERCHE=Edit1
VIDE_FENETRE="750 90"             # a point of the window that no control covers
# The controls that take the focus, in tab order, by their names in the
# window's table (fenetre/DescriptionFenetre.cpp), which lit_fenetre finds
# them by.
TAB_ORDRE="ButtonErtablissementDeLaListe BitBtnAuverLaListe BitBtnChercheUnit Edit1 RichEdit1
  RichEdit2 BitBtnChargerUneListe ButtonEffacerLaListe BitBtn1"

# Replaces the search field's text by $1.
cherche() {
  clique_controle $CHAMP_RECHERCHE
  xdotool key End shift+Home BackSpace
  xdotool type --delay 5 "$1"
  clique_controle $BOUTON_CHERCHER
}

# Checks that the error box "VorsilProject" comes up and says exactly $1
# (its bytes as the box holds them), then closes it with Enter.
verifie_boite_erreur() {
  attend_fenetre VorsilProject 20 || echoue "no error box \"VorsilProject\" (expected \"$1\")"
  rm -f "$WINEPREFIX/drive_c/controle.txt"
  lit boite VorsilProject 'C:\controle.txt' >/dev/null || echoue "cannot read the error box"
  printf '%s' "$1" >"$TAMPON/erreur"
  cmp -s "$WINEPREFIX/drive_c/controle.txt" "$TAMPON/erreur" ||
    echoue "the error box says \"$(cat "$WINEPREFIX/drive_c/controle.txt")\", not \"$1\""
  xdotool key Return
  attend_fermeture VorsilProject 20 || echoue "the error box does not close with Enter"
}

# Closes the main window with Alt+F4, then waits, at most 20 s, for the
# program of pid $1 to end, and fails unless it ended without an error.
ferme_programme() {
  xdotool key alt+F4
  local fin=$(( $(date +%s) + 20 ))
  while kill -0 "$1" 2>/dev/null; do
    [ "$(date +%s)" -lt "$fin" ] || echoue "VorsilProject.exe still running 20 s after Alt+F4"
    sleep 0.1
  done
  wait "$1" || echoue "VorsilProject.exe ended with an error"
}
