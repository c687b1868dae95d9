#!/usr/bin/env bash
# The harvest at the scanner's limits, with its figures:
#  1. a real tree 10,000 folders deep (one file per folder down to where the
#     host's path limit lets it be written, and a few deeper ones): how deep
#     the harvest reads, in how long and with how much memory;
#  2. the same depth through the in-memory listing (the logic test that
#     walks 10,001 levels): time, peak memory, and the stack it needs;
#  3. one folder of 25,000, 50,000 and 100,000 files: the time per file must
#     stay flat.
# The trees are made under a temporary folder and removed at the end.
#   bench/limites.sh [BUILD_DIR]      (default: build-bench, as bench/run.sh
#                                      builds it; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."

dossier_build="${1:-build-bench}"
bash scripts/setup.sh base bench >/dev/null
if [ ! -x "$dossier_build/bin/vorsil" ] || [ ! -x "$dossier_build/bin/vorsil_tests_logique" ]; then
  bash scripts/build.sh "$dossier_build" -DVORSIL_APP=OFF -DVORSIL_PREPARED_LIST=OFF >/dev/null
fi
vorsil="$(realpath "$dossier_build/bin/vorsil")"
tests="$(realpath "$dossier_build/bin/vorsil_tests_logique")"

travail="$(mktemp -d "${TMPDIR:-/tmp}/vorsil-limites-XXXXXX")"
trap 'rm -rf "$travail"' EXIT

# Runs a command under /usr/bin/time; prints "SECONDS PEAK_KB".
mesure() {
  /usr/bin/time -f "%e %M" -o "$travail/temps" "$@" >/dev/null 2>"$travail/erreurs" || true
  tail -n 1 "$travail/temps"
}

# The best of three runs of a harvest; prints "SECONDS PEAK_KB".
recolte() {
  local meilleur="" ligne
  for _ in 1 2 3; do
    ligne="$(mesure "$vorsil" harvest "$1" -o "$2")"
    if [ -z "$meilleur" ] || awk -v a="${ligne% *}" -v b="${meilleur% *}" 'BEGIN{exit !(a<b)}'; then
      meilleur="$ligne"
    fi
  done
  echo "$meilleur"
}

source_de() { printf 'unit u%s;\ninterface\nimplementation\nfunction F%s; external '"'"'k'"'"';\nend.\n' "$1" "$1"; }

echo "=== A real tree 10,000 folders deep"
racine="$travail/profond"
mkdir -p "$racine"
(cd "$racine" && mkdir -p "$(printf 'd/%.0s' $(seq 1 10000))")
chemin="$racine"
niveau=0
while { source_de "$niveau" > "$chemin/p.pas"; } 2>/dev/null; do
  chemin="$chemin/d"
  niveau=$((niveau + 1))
done
ecrits=$niveau
# Deeper files, written through relative paths of 1,000 levels at a time.
tranche="$(printf 'd/%.0s' $(seq 1 1000))"
for profond in 3000 6000 10000; do
  (cd "$racine" && for ((i = 0; i < profond / 1000; i++)); do cd "$tranche"; done && source_de "$profond" > p.pas)
done
read -r secondes pic < <(recolte "$racine" "$travail/profond.txt")
entrees=$(grep -c . "$travail/profond.txt" || true)
plus_bas=$(sed -n 's/.*function F\([0-9]*\);.*/\1/p' "$travail/profond.txt" | sort -n | tail -n 1)
longueur=$(( ${#racine} + 2 * plus_bas + 6 ))  # + "/p.pas"
echo "files written: levels 0 to $((ecrits - 1)) by their paths, and at levels 3000, 6000, 10000"
echo "harvest: $entrees entries, deepest level read $plus_bas (path of $longueur bytes; the host allows $(getconf PATH_MAX /))"
grep -qE "F(3000|6000|10000);" "$travail/profond.txt" && echo "UNEXPECTED: a file beyond the path limit was read"
echo "harvest time ${secondes} s, peak memory ${pic} KB"
rm -rf "$racine"

echo
echo "=== 10,001 levels through the in-memory listing (logic test Profondeur.*)"
read -r secondes pic < <(mesure "$tests" --gtest_filter='Profondeur.*')
"$tests" --gtest_filter='Profondeur.*' >/dev/null || echo "UNEXPECTED: the 10,000-level walk failed"
echo "walk and harvest of 10,001 files: ${secondes} s, peak memory ${pic} KB"
# Smallest stack (KB, to 64 KB) with which the walk still passes.
bas=64
haut=$(ulimit -s)
[ "$haut" = unlimited ] && haut=65536
while [ $((haut - bas)) -gt 64 ]; do
  milieu=$(((bas + haut) / 2))
  # The subshell waits for the test itself, so a crash is told to /dev/null.
  if (ulimit -s "$milieu" && "$tests" --gtest_filter='Profondeur.*' >/dev/null 2>&1; exit $?) 2>/dev/null; then
    haut=$milieu
  else
    bas=$milieu
  fi
done
echo "stack needed: about ${haut} KB ($((haut * 1024 / 10001)) bytes a level; the default is $(ulimit -s) KB)"

echo
echo "=== One folder of many files"
printf '%8s %10s %12s %14s %12s\n' files entries seconds "us per file" "peak KB"
for n in 25000 50000 100000; do
  plat="$travail/plat$n"
  mkdir -p "$plat"
  for ((i = 0; i < n; i++)); do source_de "$i" > "$plat/u$i.pas"; done
  read -r secondes pic < <(recolte "$plat" "$travail/plat.txt")
  entrees=$(grep -c . "$travail/plat.txt" || true)
  par_fichier=$(awk -v s="$secondes" -v n="$n" 'BEGIN{printf "%.1f", s * 1e6 / n}')
  printf '%8d %10d %12s %14s %12s\n' "$n" "$entrees" "$secondes" "$par_fichier" "$pic"
  rm -rf "$plat"
done
