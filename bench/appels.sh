#!/usr/bin/env bash
# The system calls of a harvest, counted with strace -f -c: one thread
# (--jobs 1) and every core, for the calls that list folders and read
# files. A report, not a test.
#   bash bench/appels.sh [VORSIL [TREE]]
# Defaults: build/bin/vorsil and /usr/share/fpcsrc/3.2.2.
set -euo pipefail
cd "$(dirname "$0")/.."

vorsil="${1:-build/bin/vorsil}"
arbre="${2:-/usr/share/fpcsrc/3.2.2}"
command -v strace > /dev/null || { echo "appels.sh: strace missing" >&2; exit 1; }
[ -x "$vorsil" ] || { echo "appels.sh: $vorsil missing (build it first)" >&2; exit 1; }
compte=$(mktemp)
trap 'rm -f "$compte"' EXIT

echo "folders: $(find "$arbre" -type d | wc -l), .pas files: $(find "$arbre" -name '*.pas' | wc -l)"
printf '%-14s %10s %10s %10s %10s %10s %10s\n' "" getdents64 openat close fcntl newfstatat total
for jobs in 1 0; do
  args=(harvest "$arbre")
  libelle="every core"
  if [ "$jobs" = 1 ]; then args+=(--jobs 1); libelle="--jobs 1"; fi
  strace -f -c -o "$compte" "$vorsil" "${args[@]}" > /dev/null
  awk -v libelle="$libelle" '
    $NF ~ /^(getdents64|openat|close|fcntl|newfstatat)$/ { n[$NF] = $4 }
    $NF == "total" { total = $4 }
    END { printf "%-14s %10d %10d %10d %10d %10d %10d\n", libelle, n["getdents64"], n["openat"],
          n["close"], n["fcntl"], n["newfstatat"], total }' "$compte"
done
