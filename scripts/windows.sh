#!/usr/bin/env bash
# The Windows build: cross-builds the libraries, the logic tests, vorsil.exe
# and the window VorsilProject.exe with MinGW-w64, for 64-bit Windows into
# build-win and for 32-bit Windows into build-win32; checks that no program
# needs a DLL beyond Windows' own; runs the logic tests under Wine; harvests
# a copy of the Free Pascal sources with vorsil.exe under Wine and with the
# Linux build and checks that both write the same bytes; runs the window's
# end-to-end check under Wine and Xvfb for the 32-bit build and a start and
# close for the 64-bit one; makes the .zip of both widths.
#   scripts/windows.sh [--build-only | --wine-only]
# --build-only stops after the builds and the DLL check; --wine-only starts
# after them, on the builds as they are.
# VORSIL_JOBS=N: build and test jobs (default nproc).
# Wine runs quiet, in one prefix for both widths (build-win/wine: the
# 32-bit programs run in the 64-bit prefix), made ready once before any
# program starts in it; only the window checks have a display.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
racine="$RACINE"

bash scripts/setup.sh base prepared windows wine-window
jobs="$JOBS"
phase="${1:-}"
case "$phase" in
  "" | --build-only | --wine-only) ;;
  *) echo "usage: scripts/windows.sh [--build-only | --wine-only]" >&2; exit 2 ;;
esac

bw="$racine/build-win"
bw32="$racine/build-win32"
mkdir -p "$bw" "$bw32"
wine_pour
trap wine_arrete EXIT

fpc=/usr/share/fpcsrc/3.2.2
[ -d "$fpc" ] || { echo "windows.sh: $fpc missing (package fpc-source-3.2.2)" >&2; exit 1; }
# The Linux tool, and the prepared list the packages ship: the Linux
# build's own list (made by the complete harvest, tools/CMakeLists.txt), or
# a build of the tool and its list here when the tree has neither.
linux="${VORSIL_LINUX:-$racine/build/bin/vorsil}"
liste_linux="$(dirname "$linux")/Vorsil.txt"
cibles=(vorsil)
[ "$phase" = --wine-only ] || cibles+=(vorsil_liste_preparee)
if [ ! -x "$linux" ] || { [ "$phase" != --wine-only ] && [ ! -s "$liste_linux" ]; }; then
  cmake -S . -B "$bw/linux" -DVORSIL_APP=OFF -DVORSIL_TESTS=OFF -DVORSIL_PREPARED_LIST=ON \
    > "$bw/linux-configure.log" 2>&1 || { cat "$bw/linux-configure.log"; exit 1; }
  cmake --build "$bw/linux" -j "$jobs" --target "${cibles[@]}"
  linux="$bw/linux/bin/vorsil"
  liste_linux="$bw/linux/bin/Vorsil.txt"
fi
if [ "$phase" != --wine-only ]; then
  [ -s "$liste_linux" ] || { echo "windows.sh: the Linux build made no prepared list ${liste_linux#"$racine"/}" >&2; exit 1; }
  cp "$liste_linux" "$bw/Vorsil.txt"
  echo "prepared list: ${liste_linux#"$racine"/}, $(tr -cd '\n' <"$bw/Vorsil.txt" | wc -c) entries"
fi

# Configures and builds one width: build folder, toolchain, extra options.
construit() {
  local dossier="$1" chaine="$2"; shift 2
  echo "--- cross build (MinGW-w64, $chaine) into ${dossier#"$racine"/}"
  cmake -S . -B "$dossier" -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64-$chaine.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVORSIL_WERROR=ON -DVORSIL_BENCH=ON \
    -DVORSIL_WINEPREFIX="$WINEPREFIX" -DVORSIL_LISTE_PREPAREE="$bw/Vorsil.txt" "$@" \
    > "$dossier/configure.log" 2>&1 || { cat "$dossier/configure.log"; exit 1; }
  cmake --build "$dossier" -j "$jobs"
}

# The programs' DLLs: Windows' own only.
verifie_dlls() {
  local propres exe dlls dll
  propres="kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll msvcrt.dll advapi32.dll shell32.dll"
  propres+=" oleacc.dll ole32.dll oleaut32.dll"  # the accessibility layer and its COM
  echo "--- DLLs the programs need: Windows' own only"
  for exe in "$bw"/bin/*.exe "$bw32"/bin/*.exe; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
    for dll in $dlls; do
      [[ " $propres " == *" $dll "* ]] || { echo "windows.sh: ${exe#"$racine"/} needs $dll" >&2; exit 1; }
    done
    echo "${exe#"$racine"/}: $(echo $dlls)"
  done
}

if [ "$phase" != --wine-only ]; then
  construit "$bw32" i686
  construit "$bw" x86_64 -DVORSIL_ZIP_BUILD_32="$bw32"
  verifie_dlls
  [ "$phase" = --build-only ] && exit 0
fi
for exe in "$bw/bin/VorsilProject.exe" "$bw32/bin/VorsilProject.exe"; do
  [ -f "$exe" ] || { echo "windows.sh: ${exe#"$racine"/} missing: build first (--build-only)" >&2; exit 1; }
done

# The prefix, 64-bit (Wine's default) so that both widths run in it, and
# ready (every process of its making ended) before the first test.
wine_prepare

echo "--- logic tests under Wine, 64-bit and 32-bit, one process per test program"
ctest --test-dir "$bw" --output-on-failure -j "$jobs" </dev/null
ctest --test-dir "$bw32" --output-on-failure -j "$jobs" </dev/null

echo "--- harvest of the Free Pascal sources: vorsil.exe under Wine against the Linux build"
copie="$WINEPREFIX/drive_c/fpcsrc"
rm -rf "$copie"
cp -r "$fpc" "$copie"
echo "copy: $(find "$copie" -type f -name '*.pas' | wc -l) .pas files in C:\\fpcsrc"

sortie="$bw/recolte"
mkdir -p "$sortie"
# Harvests the copy's folder $1 (under C:\fpcsrc, in Windows' spelling)
# with vorsil.exe under Wine and with the Linux build, the options after
# it given to both, into $sortie/NOM-windows.txt and NOM-linux.txt (NOM:
# $2); fails unless both write the same bytes, entries in the same order.
compare_recoltes() {
  local dossier="$1" nom="$2" tw tl nw nl t0 linux_dossier
  shift 2
  linux_dossier="$copie${dossier:+/$(tr '\\' / <<<"$dossier")}"
  t0=$(date +%s.%N)
  wine "$bw/bin/vorsil.exe" harvest "$@" "C:\fpcsrc${dossier:+\\$dossier}" -o "C:\\$nom.txt" </dev/null \
    2>"$sortie/$nom-windows.err" || { cat "$sortie/$nom-windows.err" >&2; exit 1; }
  tw=$(depuis "$t0")
  cp "$WINEPREFIX/drive_c/$nom.txt" "$sortie/$nom-windows.txt"
  t0=$(date +%s.%N)
  "$linux" harvest "$@" "$linux_dossier" -o "$sortie/$nom-linux.txt" </dev/null \
    2>"$sortie/$nom-linux.err" || { cat "$sortie/$nom-linux.err" >&2; exit 1; }
  tl=$(depuis "$t0")
  nw=$(tr -cd '\n' <"$sortie/$nom-windows.txt" | wc -c)
  nl=$(tr -cd '\n' <"$sortie/$nom-linux.txt" | wc -c)
  echo "harvest ${*:+$* }C:\fpcsrc${dossier:+\\$dossier}: Windows build under Wine $nw entries in $tw s (Wine start included), Linux build $nl in $tl s"
  if ! cmp "$sortie/$nom-windows.txt" "$sortie/$nom-linux.txt" >&2; then
    echo "windows.sh: the two harvests differ (Linux <, Windows >):" >&2
    diff <(tr -d '\r' <"$sortie/$nom-linux.txt") <(tr -d '\r' <"$sortie/$nom-windows.txt") | head -20 >&2
    exit 1
  fi
  [ "$nw" -gt 0 ] || { echo "windows.sh: the harvest found no entry" >&2; exit 1; }
  echo "the same bytes: the same entries in the same order"
}
compare_recoltes "" fpcsrc-windows
# The complete harvest of the run-time library: its include files found
# through Makefile.fpc's folders, in a file system that ignores case.
compare_recoltes rtl rtl-complete --all

t0=$(date +%s.%N)
n=$(wine "$bw/bin/vorsil.exe" search MoveFile 'C:\fpcsrc-windows.txt' </dev/null | wc -l)
echo "vorsil.exe search MoveFile: $n entries in $(depuis "$t0") s (Wine start included)"
rm -rf "$copie"

echo "--- vorsil.exe on a console (Wine's, on a terminal: UTF-8) and through a pipe, both widths"
c="$WINEPREFIX/drive_c"
mkdir -p "$c/console"
printf 'implementation\r\nfunction Cr\xe9e; external;\r\n' >"$c/console/a.pas"
printf 'Unit Fen\xeatre.pas; function Cr\xe9e;\r\n' >"$c/console.txt"
hex() { od -An -tx1 | tr -d ' \n'; }
# Whether the console's bytes of `wine $1 $2` hold the UTF-8 text $3.
montre() {
  script -qec "wine '$1' $2" /dev/null </dev/null | hex | grep -q "$(printf '%s' "$3" | hex)"
}
for exe in "$bw/bin/vorsil.exe" "$bw32/bin/vorsil.exe"; do
  montre "$exe" "search --color=never fen 'C:\\console.txt'" "Fenêtre.pas; function Crée;" ||
    { echo "windows.sh: ${exe#"$racine"/} search does not show Fenêtre and Crée on a console" >&2; exit 1; }
  montre "$exe" "harvest 'C:\\console'" "Unit a.pas; function Crée;" ||
    { echo "windows.sh: ${exe#"$racine"/} harvest does not show Crée on a console" >&2; exit 1; }
  wine "$exe" search fen 'C:\console.txt' </dev/null | cmp -s - <(printf 'Unit Fen\xeatre.pas; function Cr\xe9e;\n') ||
    { echo "windows.sh: ${exe#"$racine"/} search through a pipe does not write the list's bytes" >&2; exit 1; }
  echo "${exe#"$racine"/}: Fenêtre and Crée on a console in its UTF-8; the list's bytes through a pipe"
done
rm -rf "$c/console" "$c/console.txt"

# The window's checks: those in the tree's prefix one after the other,
# beside the dots-per-inch checks and the packages (the .zip, then the
# installers tried in prefixes of their own), each with an X server of its
# own where it shows a window.
fenetres() {
  echo "--- the window under Wine and Xvfb: the whole check for 32-bit, start and close for 64-bit"
  bash scripts/windows-window.sh "$bw32"
  bash scripts/windows-window.sh "$bw" --smoke
  echo "--- the panes read through the accessibility layer (32-bit)"
  bash scripts/windows-accessibilite.sh "$bw32" "$bw/Vorsil.txt"
}
ppp32() { bash scripts/windows-window-ppp.sh "$bw32"; }
ppp64() { bash scripts/windows-window-ppp.sh "$bw"; }
paquets() {
  local zip contenu f
  echo "--- the .zip of both widths"
  (cd "$bw" && cpack -G ZIP >cpack.log 2>&1) || { cat "$bw/cpack.log"; exit 1; }
  zip="$bw/paquets/vorsil-$(sed -n 's/^project(Vorsil .*VERSION \([0-9.]*\)).*/\1/p' CMakeLists.txt)-windows.zip"
  [ -f "$zip" ] || { echo "windows.sh: $zip was not made" >&2; exit 1; }
  contenu=$(cmake -E tar tf "$zip")
  for f in 32-bit/VorsilProject.exe 32-bit/vorsil.exe 32-bit/Vorsil.txt 32-bit/LISEZMOI.txt \
    64-bit/VorsilProject.exe 64-bit/vorsil.exe 64-bit/Vorsil.txt 64-bit/LISEZMOI.txt; do
    grep -q "/$f\$" <<<"$contenu" || { echo "windows.sh: the .zip lacks $f" >&2; exit 1; }
  done
  echo "${zip#"$racine"/}: $(grep -c . <<<"$contenu") entries, $(du -k "$zip" | cut -f1) KB"
  bash scripts/installateur.sh "$bw" "$bw32"
}
wineserver -k >/dev/null 2>&1 || true
cote_a_cote "the window under Wine" fenetres \
  "the window's layout at 96 and 144 dots per inch, 32-bit" ppp32 \
  "the window's layout at 96 and 144 dots per inch, 64-bit" ppp64 \
  "the .zip and the installers" paquets
