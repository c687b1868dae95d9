#!/usr/bin/env bash
# The Win32 window's figures under Wine, in an X server (Xvfb): the harvest
# of the Free Pascal tree through the window against the same harvest as
# the command-line tool runs it, the load of 1,000,000 entries and its
# memory, a search over them, a full repaint of the list pane, the status
# labels' cost per entry; then the window as a user drives it through the
# system's dialogs and clipboard (bench/windows-dialogues.sh), once in a
# bare X server as the window's checks run it and once under a window
# manager, as on a desktop; then, when it is built, the Qt window's
# bench_fenetre in the same run, since Wine is slower than Windows. A
# report, not a test.
#   bash bench/windows.sh [BUILD_DIR]    (default: build-win, made by scripts/windows.sh)
set -euo pipefail
source "$(dirname "$0")/../scripts/commun.sh"
bw="$(cd "${1:-build-win}" && pwd)"
programme="$bw/bin/bench_fenetre_win32.exe"
[ -f "$programme" ] || { echo "bench/windows.sh: $programme missing (bash scripts/windows.sh)" >&2; exit 1; }
arbre="${VORSIL_ARBRE:-/usr/share/fpcsrc/3.2.2}"
wine_pour
copie="$WINEPREFIX/drive_c/bench-arbre"
trap 'wine_arrete; rm -rf "$copie"' EXIT
wineserver -k >/dev/null 2>&1 || true
rm -rf "$copie"
# A build folder whose prefix Wine has not made yet gets it here; the Wine
# server started without a display must not serve the runs below.
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  wine_prepare
  wineserver -k >/dev/null 2>&1 || true
fi
cp -r "$arbre" "$copie"

echo "=== the Win32 window under Wine ($(wine --version))"
# The Wine server goes before the X server does.
dans_ecran bash -c 'wine "$0" "C:\\bench-arbre" "C:\\bench-liste.txt" </dev/null; wineserver -k' "$programme" |
  tr -d '\r'

tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-banc-XXXXXX")
trap 'wine_arrete; rm -rf "$copie" "$tampon" "$WINEPREFIX/drive_c/banc"' EXIT
for gestionnaire in "" "evilwm -fn fixed"; do
  if [ -n "$gestionnaire" ] && ! command -v "${gestionnaire%% *}" >/dev/null; then
    echo "(no ${gestionnaire%% *}: scripts/setup.sh bench installs the window manager)"
    continue
  fi
  if [ -n "$gestionnaire" ]; then quel="under the window manager ${gestionnaire%% *}"; else quel="no window manager"; fi
  echo "=== the window through its dialogs and clipboard, $quel"
  dans_ecran env BIN="$bw/bin" TAMPON="$tampon" RACINE="$RACINE" GESTIONNAIRE="$gestionnaire" \
    bash -c 'bash "$RACINE/bench/windows-dialogues.sh"; r=$?; wineserver -k; exit $r' </dev/null ||
    echo "bench/windows.sh: windows-dialogues.sh ended with code $?"
done

qt="${VORSIL_BENCH_QT:-build-bench/bin/bench_fenetre}"
if [ -x "$qt" ]; then
  echo "=== the Qt window (offscreen), same machine, same run"
  QT_QPA_PLATFORM=offscreen "$qt" "$arbre" </dev/null || echo "bench/windows.sh: bench_fenetre ended with code $?"
else
  echo "(no $qt: bash bench/run.sh builds the Qt window's figures)"
fi
