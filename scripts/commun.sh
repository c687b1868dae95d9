# shellcheck shell=bash
# What the scripts share, sourced by each (source "$(dirname "$0")/commun.sh",
# or scripts/commun.sh from the tree's root): the tree's root, the number of
# jobs, the time taken, apt-get, the X server and the Wine environment.

# The tree's root, and the current folder made it.
RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$RACINE" || exit 1

# Build and test jobs: VORSIL_JOBS, else one per core.
export JOBS="${VORSIL_JOBS:-$(nproc)}"

# Seconds since an instant taken with `date +%s.%N`.
depuis() { awk -v t0="$1" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.2f", t1 - t0 }'; }

# apt-get with its arguments, through sudo when not root, waiting for the
# package database's lock rather than failing at once.
apt_get() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# Runs the command given in an X server of its own (Xvfb) with a screen
# of 1280 by 1024; XVFB_OPTIONS adds to the server's options (-fbdir DIR).
dans_ecran() {
  xvfb-run -a -s "-screen 0 1280x1024x24 ${XVFB_OPTIONS:-}" "$@"
}

# Wine quiet, without the .NET and HTML engines' installers, with no
# display unless DISPLAY is set after, in the tree's one prefix: the 64-bit
# build's, build-win/wine, where the programs of both widths run
# (VORSIL_WINEPREFIX: another).
wine_pour() {
  export WINEPREFIX="${VORSIL_WINEPREFIX:-$RACINE/build-win/wine}" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
}

# Makes the Wine prefix ready before any program runs in it: wineboot
# initialises it, then `wineserver -w` waits until every process of that
# start (services, devices, desktop, installers) has ended, so that no
# test starts while the prefix is still being written.
wine_prepare() {
  local t0
  t0=$(date +%s.%N)
  wineboot -i </dev/null >/dev/null 2>&1 || true
  wineserver -w
  echo "Wine prefix ${WINEPREFIX#"$RACINE"/} ready in $(depuis "$t0") s"
}
