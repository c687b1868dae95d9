#!/usr/bin/env bash
# Smoke test of the window in a real X server (Xvfb): starts VorsilProject,
# waits for its window "Form1", checks its client size (823 by 676), saves a
# screenshot of the screen, and fails when the window does not come up or
# the program dies.
#   scripts/smoke.sh [BUILD_DIR]     (default: build)
# The screenshot is BUILD_DIR/smoke/ecran.xwd (the Xvfb frame buffer), and
# ecran.png beside it when ImageMagick's convert is installed.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
programme="$build/bin/VorsilProject"
[ -x "$programme" ] || { echo "smoke.sh: $programme is missing; build first" >&2; exit 1; }
for outil in xvfb-run xwininfo; do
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
programme="$1"; tampon="$2"; sortie="$3"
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
cp "$tampon/Xvfb_screen0" "$sortie/ecran.xwd"
kill -0 "$pid" 2> /dev/null || { echo "smoke.sh: VorsilProject died"; exit 1; }
kill "$pid"
wait "$pid" 2> /dev/null || true
if [ "$taille" != "823x676" ]; then
  echo "smoke.sh: window \"Form1\" is $taille, not 823x676"; exit 1
fi
echo "smoke.sh: window \"Form1\" is $taille"
DEDANS

XVFB_OPTIONS="-fbdir $tampon" dans_ecran bash "$tampon/dedans.sh" "$programme" "$tampon" "$sortie"
if command -v convert > /dev/null; then
  convert "$sortie/ecran.xwd" "$sortie/ecran.png" 2> /dev/null || true
fi
echo "smoke.sh: screenshot in $sortie/ecran.xwd$( [ -f "$sortie/ecran.png" ] && echo " and ecran.png")"
