#!/usr/bin/env bash
# Benchmarks of the harvest and the search, in one run: the command-line
# tool against ripgrep (one thread, and with its threads against the harvest
# on every core, also on 2 and 4 cores and from a cold cache), GNU grep and
# wc on the same input, each writing to a pipe, then the Google Benchmark programs, the limit trees and
# the window's figures when the window is built. Prints medians, ratios and a summary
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

# compare CSV FIGURE AUTRE LIBELLE: vorsil's median in CSV against rg's
# (target: at most 1.00x) and against AUTRE's (a figure, shown as LIBELLE),
# printed and added to the summary under FIGURE.
compare() {
  local csv="$1" figure="$2" autre="$3" libelle="$4" v r a
  v=$(mediane "$csv" vorsil)
  r=$(mediane "$csv" rg)
  a=$(mediane "$csv" "$autre")
  echo "  vorsil / rg -j1: $(ratio "$v" "$r")   vorsil / $libelle: $(ratio "$v" "$a")"
  resultat "$figure: vorsil / rg -j1 ($v / $r ms)" "$(ratio "$v" "$r")x" "<= 1.00x" \
    "$(verdict "$(ratio "$v" "$r")" 1.00)"
  resultat "$figure: vorsil / $libelle ($a ms)" "$(ratio "$v" "$a")x" "(figure)" ""
}

# google CSV NOM: real time of benchmark NOM (aggregate name) in ms.
google() {
  awk -F, -v nom="\"$2\"" '$1 == nom { printf "%.2f", $3 }' "$1"
}

# --- 1. the harvest --------------------------------------------------------

recolte() {
  etape "harvest of $ARBRE on one thread (--jobs 1) against rg -j1"
  local rg_cmd="rg -j1 -g '*.pas' '^(function|procedure).*external' $ARBRE"
  local wc_cmd="bash -c \"find $ARBRE -name '*.pas' -print0 | xargs -0 cat | wc -l\""
  echo "  files: vorsil's walk and find $(find "$ARBRE" -iname '*.pas' -type f | wc -l)," \
       "ripgrep $(rg -j1 --files -g '*.pas' "$ARBRE" | wc -l)," \
       "$(find "$ARBRE" -name '*.pas' -print0 | xargs -0 cat | wc -c) bytes"
  echo "  entries: vorsil $("$BIN/vorsil" harvest "$ARBRE" | wc -l);" \
       "lines ripgrep matches (interface sections too):" \
       "$(rg -j1 -g '*.pas' '^(function|procedure).*external' "$ARBRE" | wc -l)"
  chronometre "$TMP/recolte.csv" vorsil "$BIN/vorsil harvest $ARBRE --jobs 1" rg "$rg_cmd" wc "$wc_cmd"
  affiche "$TMP/recolte.csv"
  compare "$TMP/recolte.csv" "harvest --jobs 1" wc "wc -l pipeline"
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

# trois_recoltes CSV PREFIXE...: the harvest on every core the prefix
# leaves (the default --jobs), rg with its default threads and our own
# --jobs 1, side by side; PREFIXE is e.g. "taskset -c 0-1".
trois_recoltes() {
  local csv="$1"; shift
  local p="$*"
  chronometre "$csv" vorsil "$p${p:+ }$BIN/vorsil harvest $ARBRE" \
    rg "$p${p:+ }rg -g '*.pas' '^(function|procedure).*external' $ARBRE" \
    jobs1 "$p${p:+ }$BIN/vorsil harvest $ARBRE --jobs 1"
}

# resume_parallele CSV LIBELLE CIBLES: ratios of a trois_recoltes run;
# CIBLES "oui" checks the targets, anything else only reports.
resume_parallele() {
  local v r j
  v=$(mediane "$1" vorsil)
  r=$(mediane "$1" rg)
  j=$(mediane "$1" jobs1)
  affiche "$1"
  echo "  vorsil / rg: $(ratio "$v" "$r")   vorsil / vorsil --jobs 1: $(ratio "$v" "$j")"
  if [ "$3" = oui ]; then
    resultat "$2: vorsil / rg ($v / $r ms)" "$(ratio "$v" "$r")x" "<= 1.00x" \
      "$(verdict "$(ratio "$v" "$r")" 1.00)"
    resultat "$2: vorsil / --jobs 1 ($j ms)" "$(ratio "$v" "$j")x" "<= 0.35x" \
      "$(verdict "$(ratio "$v" "$j")" 0.35)"
  else
    resultat "$2: vorsil / rg ($v / $r ms)" "$(ratio "$v" "$r")x" "(figure)" ""
    resultat "$2: vorsil / --jobs 1 ($j ms)" "$(ratio "$v" "$j")x" "(figure)" ""
  fi
}

# The harvest on every core against rg with its threads, on all the cores,
# then on 2 and 4 of them.
parallele() {
  etape "harvest on every core ($(nproc) cores) against rg with its default threads"
  cmp -s <("$BIN/vorsil" harvest "$ARBRE") <("$BIN/vorsil" harvest "$ARBRE" --jobs 1) &&
    echo "  same bytes as --jobs 1" || echo "  run.sh: DIFFERENT BYTES from --jobs 1"
  trois_recoltes "$TMP/parallele.csv"
  resume_parallele "$TMP/parallele.csv" "harvest, $(nproc) cores, warm" oui
  local coeurs
  for coeurs in 0-1 0-3; do
    etape "the same on cores $coeurs (taskset)"
    trois_recoltes "$TMP/parallele-$coeurs.csv" taskset -c "$coeurs"
    resume_parallele "$TMP/parallele-$coeurs.csv" "harvest, cores $coeurs, warm" non
  done
}

# The same three from a cold page cache: before each run the pages of the
# tree's files, and only those, are dropped from the cache (bench/oublie.py,
# posix_fadvise), so the rest of the machine keeps its cache; the kernel's
# cache of folder entries stays warm.
froid() {
  etape "harvest from a cold page cache (the tree's files dropped from it)"
  local vider="python3 bench/oublie.py $ARBRE"
  if ! $vider 2>/dev/null; then
    echo "  the tree's pages cannot be dropped here: cold cache not measured"
    resultat "harvest, cold cache" "n/a" "(not measurable)" ""
    return
  fi
  hyperfine -N --output=pipe --prepare "$vider" --runs 5 --style none \
    --export-csv "$TMP/froid.csv" \
    -n vorsil "$BIN/vorsil harvest $ARBRE" \
    -n rg "rg -g '*.pas' '^(function|procedure).*external' $ARBRE" \
    -n jobs1 "$BIN/vorsil harvest $ARBRE --jobs 1" > /dev/null
  resume_parallele "$TMP/froid.csv" "harvest, $(nproc) cores, cold" non
  find "$ARBRE" -name '*.pas' -print0 | xargs -0 cat > /dev/null  # warm again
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
  # The default --jobs: every core.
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

# The complete harvest (--all) against the window's rule, run in turn
# (bench/alterne.sh) at --jobs 1 and with the default threads on 1, 2, 4
# and all the cores (taskset): target at most 1.5 times.
complete() {
  etape "complete harvest (--all) against the default harvest, in turn"
  cmp -s <("$BIN/vorsil" harvest --all "$ARBRE" 2>/dev/null) \
    <("$BIN/vorsil" harvest --all "$ARBRE" --jobs 1 2>/dev/null) &&
    echo "  --all: same bytes as --all --jobs 1" || echo "  run.sh: --all: DIFFERENT BYTES from --jobs 1"
  echo "  entries: $("$BIN/vorsil" harvest --all "$ARBRE" 2>/dev/null | wc -l) (default:" \
    "$("$BIN/vorsil" harvest "$ARBRE" | wc -l))"
  local cas prefixe options r
  for cas in "jobs 1:--jobs 1" "1 core:taskset -c 0" "2 cores:taskset -c 0-1" \
    "4 cores:taskset -c 0-3" "$(nproc) cores:"; do
    prefixe="${cas#*:}"
    options=""
    if [ "$prefixe" = "--jobs 1" ]; then prefixe=""; options="--jobs 1"; fi
    r=$(bash bench/alterne.sh "$RUNS" 1 \
      "$prefixe${prefixe:+ }$BIN/vorsil harvest --all $ARBRE $options" \
      "$prefixe${prefixe:+ }$BIN/vorsil harvest $ARBRE $options" | tee /dev/stderr |
      awk '/^A\/B:/ { sub("x", "", $2); print $2 }')
    resultat "harvest --all / default, ${cas%%:*}" "${r}x" "<= 1.50x" "$(verdict "$r" 1.50)"
  done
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
  compare "$TMP/recherche.csv" "search command" grep grep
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
  etape "bench/limites.sh"
  bash bench/limites.sh "$BUILD" || echo "run.sh: bench/limites.sh ended with code $?"
  etape "bench/machine.sh"
  bash bench/machine.sh "$BIN/vorsil" || echo "run.sh: bench/machine.sh ended with code $?"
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
parallele
froid
memoire
linearite
complete
recherche
bench_recherche
bench_recolte
autres
resume
exit 0
