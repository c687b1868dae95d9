#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh base app prepared
bash scripts/build.sh build
if [ -x build/bin/VorsilProject ]; then
  exec build/bin/VorsilProject
fi
exec build/bin/vorsil search MoveFile build/bin/Vorsil.txt
