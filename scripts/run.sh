#!/usr/bin/env bash
# Sets everything up, builds, and starts the program, which needs a
# display: an X server (DISPLAY) or a Wayland one (WAYLAND_DISPLAY), or
# a platform of Qt's chosen with QT_QPA_PLATFORM.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
bash scripts/setup.sh base app prepared
bash scripts/build.sh build
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "run.sh: built into build/, but the window needs a display and none is set (no DISPLAY)." >&2
    echo "Run it from a desktop session, over ssh -X, or in a virtual X server:" >&2
    echo "  xvfb-run -a bash scripts/run.sh" >&2
    exit 1
  fi
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "run.sh: built into build/, but the display DISPLAY=$DISPLAY cannot be opened." >&2
    echo "Check that its X server runs and lets you in (xauth), or use a virtual one:" >&2
    echo "  xvfb-run -a bash scripts/run.sh" >&2
    exit 1
  fi
fi
exec build/bin/VorsilProject
