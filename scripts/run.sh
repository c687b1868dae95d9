#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh base app prepared
bash scripts/build.sh build
exec build/bin/VorsilProject
