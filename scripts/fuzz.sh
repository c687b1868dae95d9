#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while
# from a copy of its seed corpus. Fails on a crash, a leak, a time-out or a
# broken property; the input that did it is kept in build-fuzz/artefacts/.
# The targets run side by side, VORSIL_JOBS at a time (default nproc).
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (30 s each, every target)
set -euo pipefail
source "$(dirname "$0")/commun.sh"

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

# One target from a copy of its seeds; its log in $travail/TARGET.log, its
# exit code in $travail/TARGET.code.
fuzz_un() {
  local cible="$1" corpus="$travail/$1" code=0
  build-fuzz/bin/"$cible" -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix=build-fuzz/artefacts/"$cible"- \
    "$corpus" > "$travail/$cible.log" 2>&1 || code=$?
  echo "$code" > "$travail/$cible.code"
}

for cible in "${cibles[@]}"; do
  mkdir -p "$travail/$cible"
  cp fuzz/corpus/"$cible"/* "$travail/$cible"/
  ls "$travail/$cible" | wc -l > "$travail/$cible.graines"
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  fuzz_un "$cible" &
done
wait

echec=0
for cible in "${cibles[@]}"; do
  echo "--- $cible: ${duree} s from $(cat "$travail/$cible.graines") seeds"
  if [ "$(cat "$travail/$cible.code")" = 0 ]; then
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^Done" "$travail/$cible.log" || true
  else
    echo "$cible FAILED:"
    tail -n 60 "$travail/$cible.log"
    echec=1
  fi
done
exit "$echec"
