#!/usr/bin/env bash
# Smoke test of the window in a real X server (Xvfb): starts VorsilProject,
# waits for its window "Form1", checks its client size (823 by 676), its
# icon and its class (the desktop entry's StartupWMClass), saves a
# screenshot of the screen, and fails when the window does not come up or
# the program dies. Then, once with no window manager and once under
# evilwm, drives it from the keyboard alone: it takes keys at start
# without a click, and gets the focus back after a file dialog cancelled
# with Escape and after an error box closed with Enter.
#   scripts/smoke.sh [BUILD_DIR]     (default: build)
# The screenshot is BUILD_DIR/smoke/ecran.xwd (the Xvfb frame buffer), and
# ecran.png beside it when ImageMagick's convert is installed.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
programme="$build/bin/VorsilProject"
[ -x "$programme" ] || { echo "smoke.sh: $programme is missing; build first" >&2; exit 1; }
for outil in Xvfb xwininfo xprop xdotool evilwm; do
  command -v "$outil" > /dev/null || { echo "smoke.sh: $outil missing (scripts/setup.sh app)" >&2; exit 1; }
done

sortie="$build/smoke"
tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-smoke-XXXXXX")
trap 'rm -rf "$tampon"' EXIT
mkdir -p "$sortie"
rm -f "$sortie/ecran.xwd" "$sortie/ecran.png"

# Runs inside the X server: start, find the window, check, screenshot, stop.
cat > "$tampon/dedans.sh" <<'DEDANS'
set -u
programme="$1"; tampon="$2"; sortie="$3"; entree="$4"
unset QT_QPA_PLATFORM
"$programme" > "$tampon/programme.log" 2>&1 &
pid=$!
fenetre=""
for _ in $(seq 1 150); do
  kill -0 "$pid" 2> /dev/null || { echo "smoke.sh: VorsilProject ended early"; cat "$tampon/programme.log"; exit 1; }
  fenetre=$(xwininfo -root -tree 2> /dev/null | grep -m1 '"Form1"' || true)
  [ -n "$fenetre" ] && break
  sleep 0.1
done
if [ -z "$fenetre" ]; then
  echo "smoke.sh: no window \"Form1\" after 15 s"; kill "$pid"; exit 1
fi
echo "smoke.sh: found $fenetre"
sleep 1  # let it paint
taille=$(xwininfo -name Form1 | awk '/Width:/ { l = $2 } /Height:/ { h = $2 } END { print l "x" h }')
id=$(echo "$fenetre" | awk '{ print $1 }')
classe=$(xprop -id "$id" WM_CLASS)
icone=$(xprop -id "$id" -notype 32c _NET_WM_ICON | head -c 40)
cp "$tampon/Xvfb_screen0" "$sortie/ecran.xwd"
kill -0 "$pid" 2> /dev/null || { echo "smoke.sh: VorsilProject died"; exit 1; }
kill "$pid"
wait "$pid" 2> /dev/null || true
if [ "$taille" != "823x676" ]; then
  echo "smoke.sh: window \"Form1\" is $taille, not 823x676"; exit 1
fi
echo "smoke.sh: window \"Form1\" is $taille"
attendue=$(sed -n 's/^StartupWMClass=//p' "$entree")
if [ -z "$attendue" ] || [ "$classe" != "WM_CLASS(STRING) = \"$attendue\", \"$attendue\"" ]; then
  echo "smoke.sh: $classe, not the desktop entry's StartupWMClass \"$attendue\""; exit 1
fi
echo "smoke.sh: $classe, as the desktop entry's StartupWMClass"
case "$icone" in
  "_NET_WM_ICON = "[1-9]*) echo "smoke.sh: the window has an icon (${icone#_NET_WM_ICON = }...)" ;;
  *) echo "smoke.sh: the window has no icon (_NET_WM_ICON: $icone)"; exit 1 ;;
esac
DEDANS

# Runs inside another X server, with or without a window manager: the
# keyboard alone from the start, through a dialog and an error box.
cat > "$tampon/clavier.sh" <<'CLAVIER'
set -u
programme="$1"; tampon="$2"; gestionnaire="$3"
unset QT_QPA_PLATFORM
if [ "$gestionnaire" = evilwm ]; then
  evilwm > "$tampon/evilwm.log" 2>&1 &
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id" && break
    sleep 0.1
  done
fi
quoi="with ${gestionnaire/sans/no window manager}"
"$programme" > "$tampon/clavier.log" 2>&1 &
pid=$!
fin() { kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; exit "$1"; }
# Waits up to 10 s for `test` to hold; fails with `message` otherwise.
attend() {
  local test="$1" message="$2"
  for _ in $(seq 1 100); do
    eval "$test" && return 0
    sleep 0.1
  done
  echo "smoke.sh: $quoi: $message (the focus is on $(focus), Form1 is $form)"
  tail -n 5 "$tampon/clavier.log"
  fin 1
}
form=""
focus() { xdotool getwindowfocus 2> /dev/null; }
attend 'form=$(xdotool search --name "^Form1\$" 2> /dev/null | head -1); [ -n "$form" ]' "no window Form1"
attend '[ "$(focus)" = "$form" ]' "at start the focus is not on Form1"
xdotool key space  # the build button has the focus: its dialog
attend '[ "$(focus)" != "$form" ]' "space on the build button opens no dialog"
xdotool key Escape
attend '[ "$(focus)" = "$form" ]' "after Escape in the build dialog the focus is not on Form1"
xdotool key Tab space  # the save button: its dialog, then a file that cannot be created
attend '[ "$(focus)" != "$form" ]' "Tab and space open no save dialog"
xdotool type --delay 20 "/proc/vorsil-essai.txt"
xdotool key Return
attend 'xdotool search --name "^VorsilProject\$" > /dev/null 2>&1' "the save into /proc shows no error box"
attend '[ "$(focus)" != "$form" ]' "the error box has not the focus"
xdotool key Return
attend '[ "$(focus)" = "$form" ]' "after OK in the error box the focus is not on Form1"
xdotool key alt+a
attend 'xdotool search --onlyvisible --name "^Aide\$" > /dev/null 2>&1' "Alt+A after the error box shows no help window"
echo "smoke.sh: $quoi: keys taken at start, after a dialog's Escape and after an error box's OK"
fin 0
CLAVIER

XVFB_OPTIONS="-fbdir $tampon" dans_ecran bash "$tampon/dedans.sh" "$programme" "$tampon" "$sortie" \
  "$RACINE/packaging/vorsil.desktop"
for gestionnaire in sans evilwm; do
  dans_ecran bash "$tampon/clavier.sh" "$programme" "$tampon" "$gestionnaire"
done
if command -v convert > /dev/null; then
  convert "$sortie/ecran.xwd" "$sortie/ecran.png" 2> /dev/null || true
fi
echo "smoke.sh: screenshot in $sortie/ecran.xwd$( [ -f "$sortie/ecran.png" ] && echo " and ecran.png")"
