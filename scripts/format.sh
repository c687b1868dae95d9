#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says;
# prints each disagreement and fails when there is any.
#   bash scripts/format.sh        check
#   bash scripts/format.sh -i     rewrite the files in place
# Outside git (a tree from an archive), every folder but the build folders.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t fichiers < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t fichiers < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
if [ "${1:-}" = -i ]; then
  clang-format -i "${fichiers[@]}"
else
  clang-format --dry-run -Werror "${fichiers[@]}"
  echo "format.sh: ${#fichiers[@]} files agree with .clang-format"
fi
