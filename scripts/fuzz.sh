#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while
# from a copy of its seed corpus. Fails on a crash, a leak, a time-out or a
# broken property; the input that did it is kept in build-fuzz/artefacts/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (30 s each, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

duree="${1:-30}"
[ $# -gt 0 ] && shift
cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(fuzz_lignes fuzz_fichier_liste fuzz_motif fuzz_recherche fuzz_declaration fuzz_recolte)

bash scripts/setup.sh base fuzz
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORSIL_APP=OFF -DVORSIL_TESTS=OFF \
  -DVORSIL_FUZZ=ON -DVORSIL_PREPARED_LIST=OFF

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
mkdir -p build-fuzz/artefacts
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

echec=0
for cible in "${cibles[@]}"; do
  corpus="$travail/$cible"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$cible"/* "$corpus"/
  echo "--- $cible: ${duree} s from $(ls "$corpus" | wc -l) seeds"
  if build-fuzz/bin/"$cible" -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix=build-fuzz/artefacts/"$cible"- \
      "$corpus" > "$travail/$cible.log" 2>&1; then
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done" "$travail/$cible.log" || true
  else
    echo "$cible FAILED:"
    tail -n 60 "$travail/$cible.log"
    echec=1
  fi
done
exit "$echec"
