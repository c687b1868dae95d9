#!/usr/bin/env bash
# Wall times of two commands run in turn (A B A B ...), each writing to a
# pipe, so that both see the same load of a shared machine. Prints, per
# round, the median of each command and the median of the pair-by-pair
# ratios A / B; then the median ratio of all pairs and the lowest and
# highest round medians. A report, not a test.
#   bash bench/alterne.sh PAIRS ROUNDS "COMMAND A" "COMMAND B"
# Commands are split on spaces (no shell); prefix one with `taskset -c 0,1`
# to bind it. Three pairs are run first, not counted, to fill the cache.
# ALTERNE_AVANT, if set, is a shell command run (not timed) before each
# timed run: e.g. one that drops the tree's pages from the page cache.
set -euo pipefail
paires="$1"
tours="$2"
exec python3 - "$paires" "$tours" "$3" "$4" <<'EOF'
import os, statistics, subprocess, sys, time

paires, tours, a, b = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3].split(), sys.argv[4].split()

avant = os.environ.get("ALTERNE_AVANT")

def chrono(commande):
    if avant:
        subprocess.run(avant, shell=True, check=False)
    debut = time.perf_counter()
    subprocess.run(commande, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - debut) * 1000

for _ in range(3):
    chrono(a), chrono(b)
toutes, medianes = [], []
for tour in range(tours):
    ta, tb = [], []
    for _ in range(paires):
        ta.append(chrono(a))
        tb.append(chrono(b))
    rapports = [x / y for x, y in zip(ta, tb)]
    toutes += rapports
    medianes.append(statistics.median(rapports))
    print("round %d: A %.1f ms (%.1f-%.1f), B %.1f ms (%.1f-%.1f), A/B %.2fx"
          % (tour + 1, statistics.median(ta), min(ta), max(ta), statistics.median(tb), min(tb),
             max(tb), medianes[-1]))
print("A/B: %.2fx (rounds %.2f-%.2f) over %d pairs"
      % (statistics.median(toutes), min(medianes), max(medianes), len(toutes)))
EOF
