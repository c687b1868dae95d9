#!/usr/bin/env bash
# Makes the Debian package of a Linux build with CPack, installs it with
# apt-get (which brings in its declared dependencies), and checks the
# installed programs: `vorsil search MoveFile` on the installed prepared
# list, the links from /usr/bin, the desktop entry and the icon.
#   scripts/packages.sh [BUILD_DIR]     (default: build, already built)
# The .zip for Windows is made by scripts/windows.sh.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
bash scripts/setup.sh package
[ -f "$build/CPackConfig.cmake" ] || { echo "packages.sh: $build is not configured; build first" >&2; exit 1; }
[ -s "$build/bin/Vorsil.txt" ] || { echo "packages.sh: $build/bin/Vorsil.txt is missing" >&2; exit 1; }

(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/paquets/vorsil_*.deb | head -1)
echo "made ${deb}: $(du -k "$deb" | cut -f1) KB"
dpkg-deb -f "$deb" Package Version Architecture Depends
dpkg-deb -c "$deb" | awk '{ print "  " $6, $7, $8 }'

apt_get install -y -qq --reinstall "$(realpath "$deb")" >/dev/null

prive=/usr/lib/vorsil
for f in "$prive/vorsil" "$prive/VorsilProject" "$prive/Vorsil.txt" \
  /usr/share/applications/vorsil.desktop /usr/share/icons/hicolor/256x256/apps/vorsil.png; do
  [ -e "$f" ] || { echo "packages.sh: $f is not installed" >&2; exit 1; }
done
for p in vorsil VorsilProject; do
  [ "$(readlink -f "/usr/bin/$p")" = "$prive/$p" ] || { echo "packages.sh: /usr/bin/$p does not lead to $prive/$p" >&2; exit 1; }
done
cmp "$prive/Vorsil.txt" "$build/bin/Vorsil.txt" || { echo "packages.sh: the installed list differs from the build's" >&2; exit 1; }
n=$(vorsil search MoveFile "$prive/Vorsil.txt" | wc -l)
[ "$n" -gt 0 ] || { echo "packages.sh: vorsil search MoveFile found nothing in the installed list" >&2; exit 1; }
echo "installed; vorsil search MoveFile $prive/Vorsil.txt: $n entries"
