#!/usr/bin/env bash
# Makes the Debian package of a Linux build with CPack, checks it with
# lintian (failing on any error but the maintainer's address, which the
# project does not have), with appstreamcli (its metadata) and with
# hardening-check (its programs), installs it with apt-get (which brings in
# its declared dependencies), and checks the installed programs:
# `vorsil search MoveFile` on the installed prepared list, the links from
# /usr/bin, the desktop entry, the icon, the manual pages, the bash
# completion.
# Then it leaves the system as it found it: what the install added is
# purged, on a failure too. When vorsil is installed already, the package
# is not installed over it: its files are checked in a folder of their own.
#   scripts/packages.sh [BUILD_DIR]     (default: build, already built)
# The .zip and the installers for Windows are made by scripts/windows.sh.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
bash scripts/setup.sh package
[ -f "$build/CPackConfig.cmake" ] || { echo "packages.sh: $build is not configured; build first" >&2; exit 1; }
[ -s "$build/bin/Vorsil.txt" ] || { echo "packages.sh: $build/bin/Vorsil.txt is missing" >&2; exit 1; }

(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
deb=$(realpath "$(ls "$build"/paquets/vorsil_*.deb | head -1)")
echo "made ${deb}: $(du -k "$deb" | cut -f1) KB"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
dpkg-deb -c "$deb" | awk '{ print "  " $6, $7, $8 }'
[ -n "$(dpkg-deb -f "$deb" Depends)" ] || { echo "packages.sh: the package declares no dependency" >&2; exit 1; }
dpkg-deb -f "$deb" Recommends | grep -qw bash-completion ||
  { echo "packages.sh: the package does not recommend bash-completion, without which its completion does nothing" >&2; exit 1; }

tampon=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-paquet-XXXXXX")
avant="$tampon/avant"
installe=""
# The packages installed now, one name a line.
paquets_installes() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort -u
}
# Purges what the install added (the package and the dependencies it
# brought in), then removes the working folder. Only the packages apt-get
# planned for this install go, so that one another program installed
# meanwhile stays.
remet() {
  if [ -n "$installe" ]; then
    local ajoutes
    ajoutes=$(paquets_installes | comm -13 "$avant" - | comm -12 "$tampon/prevus" - | tr '\n' ' ')
    if [ -n "$ajoutes" ]; then
      echo "purging what the install added: $ajoutes"
      # shellcheck disable=SC2086
      apt_get purge -y -qq $ajoutes >/dev/null
    fi
  fi
  rm -rf "$tampon"
}
trap remet EXIT

echo "--- lintian"
# The maintainer's address: the project has none, and invents none.
sans_adresse='^E: vorsil: bogus-mail-host(-in-debian-changelog)? '
# --fail-on none: lintian's status then tells only whether it could run.
# Its cache of the programs' ELF data goes with the working folder.
mkdir -p "$tampon/lintian"
rapport=$(TMPDIR="$tampon/lintian" lintian --fail-on none --tag-display-limit 0 "$deb" 2>&1) ||
  { echo "$rapport"; echo "packages.sh: lintian could not check the package" >&2; exit 1; }
rapport=$(grep -v '^running with root privileges' <<<"$rapport" || true)
echo "${rapport:-(no tag)}"
erreurs=$(grep '^E: ' <<<"$rapport" | grep -Ev "$sans_adresse" || true)
[ -z "$erreurs" ] || { echo "packages.sh: lintian finds errors beyond the maintainer's address" >&2; exit 1; }

echo "--- the package's files"
dpkg-deb -x "$deb" "$tampon/racine"
racine="$tampon/racine"
hardening-check --nocfprotection "$racine/usr/lib/vorsil/vorsil" "$racine/usr/lib/vorsil/VorsilProject" ||
  { echo "packages.sh: a program lacks a hardening feature" >&2; exit 1; }
# The component id is the program's name: the project has no domain of its
# own to make a reverse-domain id from, and invents none.
metainfo=$(appstreamcli validate --no-net --no-color "$racine"/usr/share/metainfo/vorsil.metainfo.xml 2>&1 || true)
echo "appstreamcli validate: $metainfo" | grep -v '^$'
problemes=$(grep -E '^[EWI]: ' <<<"$metainfo" | grep -v 'cid-desktopapp-is-not-rdns' || true)
grep -q 'cid-desktopapp-is-not-rdns\|Validation was successful' <<<"$metainfo" && [ -z "$problemes" ] ||
  { echo "packages.sh: the AppStream metadata does not pass appstreamcli validate" >&2; exit 1; }
echo "appstreamcli: no issue but cid-desktopapp-is-not-rdns, which the stage accepts"

# One install at a time on the machine: a second test command (another
# tree's) waits here until the first has tried its package and purged it,
# rather than trying the other's or purging it under it. The lock goes
# when this script ends, after remet.
# Made open to every user, so that root's runs and others' share it.
verrou="${VORSIL_VERROU_PAQUETS:-/run/lock/vorsil-paquets.lock}"
mkdir -p "$(dirname "$verrou")" 2>/dev/null || true
(umask 000 && : >>"$verrou") 2>/dev/null || true
exec 9>>"$verrou"
flock -w 900 9 || { echo "packages.sh: another install of vorsil has held the lock for 15 minutes" >&2; exit 1; }
if dpkg-query -W -f='${db:Status-Abbrev}' vorsil 2>/dev/null | grep -q '^.i'; then
  echo "vorsil $(dpkg-query -W -f='${Version}' vorsil) is installed already: the package is checked in $racine, not installed"
  apt-get -s -qq install "$deb" >/dev/null || { echo "packages.sh: apt-get cannot install the package's dependencies" >&2; exit 1; }
else
  echo "--- installed with apt-get"
  paquets_installes >"$avant"
  apt-get -s -qq install "$deb" | awk '/^Inst / { print $2 }' | sort -u >"$tampon/prevus"
  installe=1
  apt_get install -y -qq "$deb" >/dev/null
  racine=""
fi

prive="$racine/usr/lib/vorsil"
for f in "$prive/vorsil" "$prive/VorsilProject" "$prive/Vorsil.txt" \
  "$racine"/usr/share/applications/vorsil.desktop "$racine"/usr/share/icons/hicolor/256x256/apps/vorsil.png \
  "$racine"/usr/share/man/man1/VorsilProject.1.gz "$racine"/usr/share/doc/vorsil/copyright; do
  [ -e "$f" ] || { echo "packages.sh: $f is not installed" >&2; exit 1; }
done
# The manual page of vorsil and its bash completion, in the package (a
# system may keep dpkg from installing manual pages).
contenu=$(dpkg-deb -c "$deb")
for f in ./usr/share/man/man1/vorsil.1 ./usr/share/bash-completion/completions/vorsil; do
  grep -qF " $f" <<<"$contenu" || { echo "packages.sh: the .deb lacks $f" >&2; exit 1; }
done
for p in vorsil VorsilProject; do
  [ "$(readlink -f "$racine/usr/bin/$p")" = "$(readlink -f "$prive/$p")" ] ||
    { echo "packages.sh: $racine/usr/bin/$p does not lead to $prive/$p" >&2; exit 1; }
done
cmp "$prive/Vorsil.txt" "$build/bin/Vorsil.txt" || { echo "packages.sh: the installed list differs from the build's" >&2; exit 1; }
n=$("$racine/usr/bin/vorsil" search MoveFile "$prive/Vorsil.txt" | wc -l)
[ "$n" -gt 0 ] || { echo "packages.sh: vorsil search MoveFile found nothing in the installed list" >&2; exit 1; }
echo "vorsil search MoveFile $prive/Vorsil.txt: $n entries"
zcat "$racine"/usr/share/man/man1/VorsilProject.1.gz | grep -q '^\.SH NOM' ||
  { echo "packages.sh: the manual page of VorsilProject has no NOM section" >&2; exit 1; }
