#!/usr/bin/env bash
# The Windows build: cross-builds the libraries, the logic tests and
# vorsil.exe with MinGW-w64 into build-win, runs the logic tests under Wine,
# then harvests a copy of the Free Pascal sources with vorsil.exe under Wine
# and with the Linux build, and checks that both give the same entries.
#   scripts/windows.sh
# Wine runs quiet, without a display, in a prefix of its own in
# build-win/wine (made at the first start, in a few seconds).
set -euo pipefail
cd "$(dirname "$0")/.."
racine="$PWD"

bash scripts/setup.sh base prepared windows

bw="$racine/build-win"
mkdir -p "$bw"
export WINEPREFIX="$bw/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

# Seconds since an instant taken with `date +%s.%N`.
depuis() { awk -v t0="$1" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.2f", t1 - t0 }'; }

echo "--- cross build (MinGW-w64) into build-win"
cmake -S . -B "$bw" -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVORSIL_APP=OFF -DVORSIL_WERROR=ON \
  > "$bw/configure.log" 2>&1 || { cat "$bw/configure.log"; exit 1; }
# The first Wine start makes the prefix; test discovery needs it.
t0=$(date +%s.%N)
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
echo "Wine prefix ready in $(depuis "$t0") s"
cmake --build "$bw" -j "$(nproc)"

echo "--- logic tests under Wine"
ctest --test-dir "$bw" --output-on-failure -j "$(nproc)" </dev/null

echo "--- harvest of the Free Pascal sources: vorsil.exe under Wine against the Linux build"
fpc=/usr/share/fpcsrc/3.2.2
[ -d "$fpc" ] || { echo "windows.sh: $fpc missing (package fpc-source-3.2.2)" >&2; exit 1; }
linux="${VORSIL_LINUX:-$racine/build/bin/vorsil}"
if [ ! -x "$linux" ]; then
  cmake -S . -B "$bw/linux" -DVORSIL_APP=OFF -DVORSIL_TESTS=OFF -DVORSIL_PREPARED_LIST=OFF \
    > "$bw/linux-configure.log" 2>&1 || { cat "$bw/linux-configure.log"; exit 1; }
  cmake --build "$bw/linux" -j "$(nproc)" --target vorsil
  linux="$bw/linux/bin/vorsil"
fi
copie="$WINEPREFIX/drive_c/fpcsrc"
rm -rf "$copie"
cp -r "$fpc" "$copie"
echo "copy: $(find "$copie" -type f -name '*.pas' | wc -l) .pas files in C:\\fpcsrc"

sortie="$bw/recolte"
mkdir -p "$sortie"
t0=$(date +%s.%N)
wine "$bw/bin/vorsil.exe" harvest 'C:\fpcsrc' -o 'C:\fpcsrc-windows.txt' </dev/null
tw=$(depuis "$t0")
cp "$WINEPREFIX/drive_c/fpcsrc-windows.txt" "$sortie/windows.txt"
t0=$(date +%s.%N)
"$linux" harvest "$copie" -o "$sortie/linux.txt" </dev/null
tl=$(depuis "$t0")

tr -d '\r' < "$sortie/windows.txt" | LC_ALL=C sort > "$sortie/windows.trie"
tr -d '\r' < "$sortie/linux.txt" | LC_ALL=C sort > "$sortie/linux.trie"
nw=$(wc -l < "$sortie/windows.trie")
nl=$(wc -l < "$sortie/linux.trie")
echo "Windows build under Wine: $nw entries in $tw s (Wine start included)"
echo "Linux build:              $nl entries in $tl s"
if cmp -s "$sortie/windows.txt" "$sortie/linux.txt"; then
  echo "same entries, in the same order"
elif cmp -s "$sortie/windows.trie" "$sortie/linux.trie"; then
  echo "same entries, in another order (the order is each listing's own)"
else
  echo "windows.sh: the two harvests differ:" >&2
  diff "$sortie/linux.trie" "$sortie/windows.trie" | head -20 >&2
  exit 1
fi
[ "$nw" -gt 0 ] || { echo "windows.sh: the harvest found no entry" >&2; exit 1; }

t0=$(date +%s.%N)
n=$(wine "$bw/bin/vorsil.exe" search MoveFile 'C:\fpcsrc-windows.txt' </dev/null | wc -l)
echo "vorsil.exe search MoveFile: $n entries in $(depuis "$t0") s (Wine start included)"
rm -rf "$copie"
