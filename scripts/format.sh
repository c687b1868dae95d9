#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says;
# prints each disagreement and fails when there is any.
#   bash scripts/format.sh        check
#   bash scripts/format.sh -i     rewrite the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t fichiers < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t fichiers < <(find apilist app bench fuzz scan tests tools -name '*.cpp' -o -name '*.h')
fi
if [ "${1:-}" = -i ]; then
  clang-format -i "${fichiers[@]}"
else
  clang-format --dry-run -Werror "${fichiers[@]}"
  echo "format.sh: ${#fichiers[@]} files agree with .clang-format"
fi
