#!/usr/bin/env bash
# Installs the Debian packages the project needs, by group, with apt-get
# (through sudo when not root). Only missing packages are installed, so a
# second run is quick and needs no network.
#   scripts/setup.sh [base] [format] [app] [prepared] [fuzz] [valgrind] [windows] [wine-window] [package] [bench] [a11y]
# The 32-bit Windows programs run under Wine's 32-bit half (wine32:i386), so
# the windows group adds dpkg's i386 architecture first, once.
set -euo pipefail
source "$(dirname "$0")/commun.sh"

declare -A GROUPES=(
  [base]="cmake g++ make pkg-config libgtest-dev libgmock-dev"
  [format]="clang-format"
  [app]="qt6-base-dev qt6-translations-l10n libgl-dev xvfb xauth x11-utils fonts-dejavu-core xdotool evilwm"
  [prepared]="fpc-source-3.2.2"
  [fuzz]="clang libclang-rt-14-dev"
  [valgrind]="valgrind"
  [windows]="g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386 nsis icoutils"
  [wine-window]="xvfb xauth x11-utils xdotool imagemagick"
  [package]="dpkg-dev file lintian appstream devscripts"
  [bench]="ripgrep hyperfine libbenchmark-dev time linux-perf strace evilwm python3"
  [a11y]="at-spi2-core gir1.2-atspi-2.0 python3 python3-gi dbus-daemon xvfb xauth xdotool"
)

groupes=("$@")
[ ${#groupes[@]} -eq 0 ] && groupes=(base app prepared)

paquets=()
for g in "${groupes[@]}"; do
  [ -n "${GROUPES[$g]+x}" ] || { echo "setup.sh: unknown group $g" >&2; exit 2; }
  for p in ${GROUPES[$g]}; do paquets+=("$p"); done
done

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# A package of another architecture needs that architecture known to dpkg.
for p in "${manquants[@]}"; do
  if [[ "$p" == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture to dpkg"
    $sudo dpkg --add-architecture i386
  fi
done
echo "Installing: ${manquants[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${manquants[@]}"
