#!/usr/bin/env bash
# Installs the Debian packages the project needs, by group, with apt-get
# (through sudo when not root). Only missing packages are installed, so a
# second run is quick and needs no network.
#   scripts/setup.sh [base] [format] [app] [prepared] [fuzz] [valgrind] [windows] [bench]
set -euo pipefail

declare -A GROUPES=(
  [base]="cmake g++ make pkg-config libgtest-dev libgmock-dev"
  [format]="clang-format"
  [app]="qt6-base-dev qt6-translations-l10n libgl-dev xvfb xauth x11-utils fonts-dejavu-core"
  [prepared]="fpc-source-3.2.2"
  [fuzz]="clang libclang-rt-14-dev"
  [valgrind]="valgrind"
  [windows]="g++-mingw-w64-x86-64 wine wine64"
  [bench]="ripgrep hyperfine libbenchmark-dev time"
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
echo "Installing: ${manquants[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${manquants[@]}"
