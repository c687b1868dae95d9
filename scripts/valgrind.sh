#!/usr/bin/env bash
# The logic tests under Valgrind's memcheck: each test program of the label
# "logique" split into a few shards, each shard one process, the shards in
# parallel. Every process is checked, the programs the tests start
# (--trace-children) and the children they fork included: each writes its
# report to the shard's log, and the stage fails when a test fails, when
# any process reports an error or a definitely lost block, or when a shard
# ends without Valgrind's summary (a shard has 15 minutes).
#   scripts/valgrind.sh [BUILD_DIR]     (default: build, already built)
# The logs stay in BUILD_DIR/valgrind/. scripts/valgrind.supp holds what is
# not the project's: a system program the tests run that keeps a block.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
build="${1:-build}"
command -v valgrind >/dev/null || { echo "valgrind.sh: valgrind missing (scripts/setup.sh valgrind)" >&2; exit 1; }

# The test programs, from ctest's list of the label's tests.
mapfile -t programmes < <(ctest --test-dir "$build" -L logique --show-only=json-v1 | grep -A2 '"command"' |
  grep -o '"/[^"]*"' | tr -d '"' | sort -u)
[ ${#programmes[@]} -gt 0 ] || { echo "valgrind.sh: no logic test program in $build" >&2; exit 1; }

journaux="$build/valgrind"
rm -rf "$journaux"
mkdir -p "$journaux"
lots="$JOBS"
[ "$lots" -gt 8 ] && lots=8

# One shard: the shard's output in NAME.out, each test's time in
# NAME.json, every process's report in NAME.vg (descriptor 9, which the
# children inherit whatever they do with their standard streams). No
# gdbserver: its FIFOs in the temporary folder would outlive each
# process the tests kill.
lot() {
  local programme="$1" indice="$2" nom
  nom="$journaux/$(basename "$programme").$indice"
  GTEST_TOTAL_SHARDS="$lots" GTEST_SHARD_INDEX="$indice" timeout -k 10 900 \
    valgrind --vgdb=no --log-fd=9 --error-exitcode=101 --leak-check=full --errors-for-leak-kinds=definite \
    --show-leak-kinds=definite --trace-children=yes --child-silent-after-fork=no \
    --suppressions="$RACINE/scripts/valgrind.supp" \
    "$programme" --gtest_brief=1 --gtest_output=json:"$nom.json" 9>"$nom.vg" >"$nom.out" 2>&1
}

# The reports of the processes of log $1 that found an error or a
# definitely lost block, each process's lines together.
rapports() {
  local pid
  for pid in $(sed -n 's/^==\([0-9]*\)== ERROR SUMMARY: [1-9].*/\1/p' "$1"); do
    grep "^==$pid==" "$1" | grep -vE "^==$pid== *$|Copyright|Using Valgrind|rerun with|Memcheck, a memory"
    echo
  done
}

t0=$(date +%s.%N)
pids=()
for programme in "${programmes[@]}"; do
  for ((i = 0; i < lots; i++)); do
    lot "$programme" "$i" &
    pids+=($!)
  done
done
echec=0
for pid in "${pids[@]}"; do wait "$pid" || echec=1; done

processus=0
for vg in "$journaux"/*.vg; do
  out="${vg%.vg}.out"
  n=$(grep -c "ERROR SUMMARY:" "$vg" || true)
  processus=$((processus + n))
  if [ "$n" -eq 0 ] || grep -q "ERROR SUMMARY: [1-9]" "$vg"; then
    echo "valgrind.sh: ${vg#"$RACINE"/}:" >&2
    rapports "$vg" | head -120 >&2
    [ "$n" -eq 0 ] && echo "valgrind.sh: no summary: the shard did not end" >&2
    echec=1
  fi
  if grep -q "FAILED" "$out"; then
    grep -E "FAILED|Failure|Expected|Which is|Value of" "$out" | head -40 >&2
    echec=1
  fi
done
echo "valgrind: ${#programmes[@]} program(s) in $lots shards, $processus processes checked, in $(depuis "$t0") s"
[ "$echec" -eq 0 ] || { echo "valgrind.sh: memcheck found errors (logs in ${journaux#"$RACINE"/})" >&2; exit 1; }
echo "valgrind: no error, no definitely lost block"
