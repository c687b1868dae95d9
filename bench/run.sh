#!/usr/bin/env bash
# Benchmarks of the harvest and the search, in one run: the command-line
# tool against ripgrep (one thread), GNU grep and wc on the same input, each
# writing to a pipe, then the Google Benchmark programs, the limit trees and
# the window's figures when they exist. Prints medians, ratios and a summary
# against the targets. It is a report, not a test: it exits 0 whether the
# targets are met or not (and non-zero only when it cannot measure).
#   bash bench/run.sh
# Environment: VORSIL_ARBRE (source tree, default /usr/share/fpcsrc/3.2.2),
# VORSIL_RUNS (timed runs per command, default 15).
set -euo pipefail
cd "$(dirname "$0")/.."

ARBRE="${VORSIL_ARBRE:-/usr/share/fpcsrc/3.2.2}"
RUNS="${VORSIL_RUNS:-15}"
BUILD=build-bench
BIN="$BUILD/bin"
ENTREES=1000000

etape() { printf '\n=== %s ===\n' "$*"; }

# --- set-up and build ------------------------------------------------------

prepare() {
  etape "set-up and Release build into $BUILD"
  bash scripts/setup.sh base bench prepared
  local app=OFF
  if dpkg-query -W -f='${Status}' qt6-base-dev 2>/dev/null | grep -q "install ok installed"; then
    app=ON
  fi
  if ! bash scripts/build.sh "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORSIL_BENCH=ON \
      -DVORSIL_APP="$app"; then
    [ "$app" = ON ] || exit 1
    echo "run.sh: the build with the window failed; building without it (no window figures)"
    bash scripts/build.sh "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVORSIL_BENCH=ON -DVORSIL_APP=OFF
  fi
}

TMP=""
nettoie() { [ -n "$TMP" ] && rm -rf "$TMP"; }
trap nettoie EXIT

# --- measuring helpers -----------------------------------------------------

# chronometre CSV NOM1 CMD1 [NOM2 CMD2 ...]: hyperfine, no shell, output to
# a pipe, page cache warmed by the warm-up runs; results in CSV.
chronometre() {
  local csv="$1"; shift
  local args=()
  while [ $# -gt 0 ]; do args+=(-n "$1" "$2"); shift 2; done
  hyperfine -N --output=pipe --warmup 3 --runs "$RUNS" --style none \
    --export-csv "$csv" "${args[@]}" > /dev/null
}

# mediane CSV NOM: median of NOM in ms.
mediane() {
  awk -F, -v nom="$2" '$1 == nom { printf "%.1f", $4 * 1000 }' "$1"
}

# affiche CSV: one line per command: median, min-max, user and system time.
affiche() {
  awk -F, 'NR > 1 { printf "  %-10s median %7.1f ms   (min %6.1f, max %6.1f; user %5.1f, sys %5.1f)\n",
                    $1, $4 * 1000, $7 * 1000, $8 * 1000, $5 * 1000, $6 * 1000 }' "$1"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# verdict VALEUR LIMITE: PASS when VALEUR <= LIMITE.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v != "" && v <= l) ? "PASS" : "MISS" }'; }

RESUME=()
# resultat FIGURE VALEUR CIBLE VERDICT: one row of the summary.
resultat() { RESUME+=("$(printf '%-52s %-14s %-16s %s' "$1" "$2" "$3" "$4")"); }

# google CSV NOM: real time of benchmark NOM (aggregate name) in ms.
google() {
  awk -F, -v nom="\"$2\"" '$1 == nom { printf "%.2f", $3 }' "$1"
}

# --- 1. the harvest --------------------------------------------------------

recolte() {
  etape "harvest of $ARBRE"
  local rg_cmd="rg -j1 -g '*.pas' '^(function|procedure).*external' $ARBRE"
  local wc_cmd="bash -c \"find $ARBRE -name '*.pas' -print0 | xargs -0 cat | wc -l\""
  echo "  files: vorsil's walk and find $(find "$ARBRE" -iname '*.pas' -type f | wc -l)," \
       "ripgrep $(rg -j1 --files -g '*.pas' "$ARBRE" | wc -l)," \
       "$(find "$ARBRE" -name '*.pas' -print0 | xargs -0 cat | wc -c) bytes"
  echo "  entries: vorsil $("$BIN/vorsil" harvest "$ARBRE" | wc -l);" \
       "lines ripgrep matches (interface sections too):" \
       "$(rg -j1 -g '*.pas' '^(function|procedure).*external' "$ARBRE" | wc -l)"
  chronometre "$TMP/recolte.csv" vorsil "$BIN/vorsil harvest $ARBRE" rg "$rg_cmd" wc "$wc_cmd"
  affiche "$TMP/recolte.csv"
  local v r w
  v=$(mediane "$TMP/recolte.csv" vorsil)
  r=$(mediane "$TMP/recolte.csv" rg)
  w=$(mediane "$TMP/recolte.csv" wc)
  echo "  vorsil / rg -j1: $(ratio "$v" "$r")   vorsil / wc -l pipeline: $(ratio "$v" "$w")"
  resultat "harvest: vorsil / rg -j1 ($v / $r ms)" "$(ratio "$v" "$r")x" "<= 1.00x" \
    "$(verdict "$(ratio "$v" "$r")" 1.00)"
  resultat "harvest: vorsil / wc -l pipeline ($w ms)" "$(ratio "$v" "$w")x" "(figure)" ""
}

memoire() {
  etape "harvest: peak memory"
  local pics=() i
  for i in 1 2 3; do
    /usr/bin/time -f %M -o "$TMP/pic" "$BIN/vorsil" harvest "$ARBRE" | cat > /dev/null
    pics+=("$(cat "$TMP/pic")")
  done
  local pic longue limite
  pic=$(printf '%s\n' "${pics[@]}" | sort -n | sed -n 2p)
  longue=$(find "$ARBRE" -name '*.pas' -print0 | xargs -0 cat |
           LC_ALL=C awk '{ n = length($0); if (n > m) m = n } END { print m + 0 }')
  limite=$(( 20 * 1024 + (longue + 1023) / 1024 ))
  echo "  peak RSS (median of 3): $pic KB; longest line of the tree: $longue bytes; limit $limite KB"
  resultat "harvest: peak RSS" "$pic KB" "<= $limite KB" "$(verdict "$pic" "$limite")"
}

# Ten copies of the tree (hard links: quick, no extra data) against one.
linearite() {
  etape "harvest: one copy of the tree against ten"
  local i mode="hard links"
  mkdir -p "$TMP/un" "$TMP/dix"
  if ! cp -al "$ARBRE" "$TMP/un/copie" 2>/dev/null; then
    mode="full copies"
    rm -rf "$TMP/un/copie"
    cp -a "$ARBRE" "$TMP/un/copie"
  fi
  for i in $(seq 1 10); do
    if [ "$mode" = "hard links" ]; then cp -al "$ARBRE" "$TMP/dix/copie$i"
    else cp -a "$ARBRE" "$TMP/dix/copie$i"; fi
  done
  echo "  copies made with $mode"
  chronometre "$TMP/lineaire.csv" un "$BIN/vorsil harvest $TMP/un" dix "$BIN/vorsil harvest $TMP/dix"
  affiche "$TMP/lineaire.csv"
  local un dix parcopie
  un=$(mediane "$TMP/lineaire.csv" un)
  dix=$(mediane "$TMP/lineaire.csv" dix)
  parcopie=$(awk -v a="$dix" -v b="$un" 'BEGIN { printf "%.2f", a / (10 * b) }')
  echo "  ten copies / one: $(ratio "$dix" "$un") (linear: 10); per copy: ${parcopie}x of one"
  resultat "harvest: 10 copies / 1 copy ($dix / $un ms)" "$(ratio "$dix" "$un")x" "~10x (<= 12x)" \
    "$(verdict "$(ratio "$dix" "$un")" 12)"
  rm -rf "$TMP/un" "$TMP/dix"
}

# --- 2. the search ---------------------------------------------------------

# The prepared list (or a fresh harvest) repeated to ENTREES entries.
liste_longue() {
  local source="$BIN/Vorsil.txt"
  if [ ! -s "$source" ]; then
    source="$TMP/recolte.txt"
    "$BIN/vorsil" harvest "$ARBRE" -o "$source"
  fi
  awk -v n="$ENTREES" '{ l[NR] = $0 } END { for (i = 0; i < n; i++) print l[i % NR + 1] }' \
    "$source" > "$TMP/liste.txt"
  LISTE="$TMP/liste.txt"
}

recherche() {
  etape "search of a list of $ENTREES entries"
  liste_longue
  echo "  list: $(wc -l < "$LISTE") entries, $(wc -c < "$LISTE") bytes"
  echo "  matches of move: vorsil $("$BIN/vorsil" search move "$LISTE" | wc -l)," \
       "ripgrep $(rg -j1 -F -i -c move "$LISTE" || true)," \
       "grep $(LC_ALL=C grep -F -i -c move "$LISTE" || true)"
  chronometre "$TMP/recherche.csv" vorsil "$BIN/vorsil search move $LISTE" \
    rg "rg -j1 -F -i move $LISTE" grep "env LC_ALL=C grep -F -i move $LISTE"
  affiche "$TMP/recherche.csv"
  local v r g
  v=$(mediane "$TMP/recherche.csv" vorsil)
  r=$(mediane "$TMP/recherche.csv" rg)
  g=$(mediane "$TMP/recherche.csv" grep)
  echo "  vorsil / rg -j1: $(ratio "$v" "$r")   vorsil / grep: $(ratio "$v" "$g")"
  resultat "search command: vorsil / rg -j1 ($v / $r ms)" "$(ratio "$v" "$r")x" "<= 1.00x" \
    "$(verdict "$(ratio "$v" "$r")" 1.00)"
  resultat "search command: vorsil / grep ($g ms)" "$(ratio "$v" "$g")x" "(figure)" ""
}

# --- 3, 4. the Google Benchmark programs -----------------------------------

options_google() {
  echo --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
       --benchmark_out="$1" --benchmark_out_format=csv
}

bench_recherche() {
  etape "bench_recherche: search in memory over $ENTREES entries"
  # shellcheck disable=SC2046
  "$BIN/bench_recherche" $(options_google "$TMP/g_recherche.csv") "$LISTE"
  local nom
  for nom in move rare souvent toutes aucune; do
    local ms
    ms=$(google "$TMP/g_recherche.csv" "Recherche/${nom}_median")
    if [ "$nom" = move ]; then
      resultat "search in memory, move, 1,000,000 entries" "$ms ms" "<= 20 ms" "$(verdict "$ms" 20)"
    else
      resultat "search in memory, $nom" "$ms ms" "(figure)" ""
    fi
  done
}

bench_recolte() {
  etape "bench_recolte: harvest through the libraries, no process start"
  # shellcheck disable=SC2046
  "$BIN/bench_recolte" $(options_google "$TMP/g_recolte.csv") "$ARBRE"
  local nom
  for nom in parcours lecture complete; do
    resultat "harvest in process, $nom" "$(google "$TMP/g_recolte.csv" "Recolte/${nom}_median") ms" \
      "(figure)" ""
  done
}

# --- 5. the others' figures ------------------------------------------------

autres() {
  etape "bench/lignes_longues.sh"
  bash bench/lignes_longues.sh "$BIN/vorsil" || echo "run.sh: bench/lignes_longues.sh ended with code $?"
  if [ -f bench/limites.sh ]; then
    etape "bench/limites.sh"
    bash bench/limites.sh "$BUILD" || echo "run.sh: bench/limites.sh ended with code $?"
  fi
  if [ -x "$BIN/bench_fenetre" ]; then
    etape "bench_fenetre"
    QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$BIN/bench_fenetre" ||
      echo "run.sh: bench_fenetre ended with code $?"
  fi
}

resume() {
  etape "summary"
  printf '%-52s %-14s %-16s %s\n' "figure" "value" "target" "verdict"
  printf '%s\n' "${RESUME[@]}"
}

prepare
TMP=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-bench-XXXXXX")
echo "cores: $(nproc); tree: $ARBRE; runs per command: $RUNS"
find "$ARBRE" -name '*.pas' -print0 | xargs -0 cat > /dev/null  # warm the page cache
recolte
memoire
linearite
recherche
bench_recherche
bench_recolte
autres
resume
exit 0
