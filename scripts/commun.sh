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
# of 1280 by 1024 (VORSIL_ECRAN: another, such as 1600x1200x24);
# XVFB_OPTIONS adds to the server's options (-fbdir DIR). The server picks
# a free display itself and says which once it accepts clients
# (-displayfd), so that servers started at the same instant, by stages
# side by side or by two test commands, never race for one; the command
# starts once a client has been served there (three servers are tried).
# The server does not reset when its last client leaves (-noreset), so
# that a client coming right after another left (the check above, or a
# session's launcher) never meets a reset. Returns the command's exit
# code; the server ends with it. Its log is printed when it ended before
# the command, or when the command failed and it serves no client. The
# only way the scripts start an X server.
dans_ecran() {
  (
    dossier=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-x-XXXXXX")
    serveur=""
    trap '[ -z "$serveur" ] || kill "$serveur" 2>/dev/null; wait 2>/dev/null; rm -rf "$dossier"' EXIT
    for _ in 1 2 3; do
      xvfb_demarre "$dossier" && break
    done
    [ -n "$affichage" ] || exit 1
    code=0
    DISPLAY=":$affichage" "$@" || code=$?
    if ! kill -0 "$serveur" 2>/dev/null; then
      echo "dans_ecran: the X server :$affichage ended before the command:" >&2
      cat "$dossier/xvfb.log" >&2
    elif [ "$code" -ne 0 ] && ! xvfb_sert "$affichage"; then
      echo "dans_ecran: the command failed, and the X server :$affichage serves no client now:" >&2
      cat "$dossier/xvfb.log" >&2
    fi
    exit "$code"
  )
}

# dans_ecran's start of one server, its files in $1: sets serveur (its
# process) and affichage (its display, once a client was served there);
# fails, the server ended and its log printed, when it gave no display
# within 30 s or served no client within 10 s after.
xvfb_demarre() {
  local dossier="$1" lu
  affichage=""
  : >"$dossier/affichage"
  # shellcheck disable=SC2086 # XVFB_OPTIONS is a list of options
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${VORSIL_ECRAN:-1280x1024x24}" ${XVFB_OPTIONS:-} \
    3>"$dossier/affichage" >"$dossier/xvfb.log" 2>&1 </dev/null &
  serveur=$!
  # The number is whole once its line end is written.
  for _ in $(seq 1 600); do
    [ "$(wc -l <"$dossier/affichage")" -ge 1 ] && break
    kill -0 "$serveur" 2>/dev/null || break
    sleep 0.05
  done
  lu=$(head -1 "$dossier/affichage")
  if [[ "$lu" =~ ^[0-9]+$ ]]; then
    for _ in $(seq 1 100); do
      xvfb_sert "$lu" && { affichage="$lu"; return 0; }
      kill -0 "$serveur" 2>/dev/null || break
      sleep 0.1
    done
  fi
  echo "dans_ecran: Xvfb gave no display that serves a client (it ended, or the time went by):" >&2
  cat "$dossier/xvfb.log" >&2
  kill "$serveur" 2>/dev/null || true
  wait "$serveur" 2>/dev/null || true
  serveur=""
  return 1
}

# Whether the X server of display $1 serves a client now.
xvfb_sert() {
  DISPLAY=":$1" xdotool getdisplaygeometry >/dev/null 2>&1
}

# Wine quiet, without the .NET and HTML engines' installers, with no
# display unless DISPLAY is set after, in the tree's one prefix: the 64-bit
# build's, build-win/wine, where the programs of both widths run
# (VORSIL_WINEPREFIX, or the folder given: another). The locale is
# C.UTF-8 whatever the host's:
# Wine stores each Windows file name (UTF-16, any character, as NTFS holds
# it) as a Linux name in the locale's character set, and in the C locale,
# a machine with no LANG, that set is ASCII, so a name such as café.pas
# cannot be made at all; C.UTF-8, which every Debian has, holds them all,
# and gives Windows' English locale and code page 1252 on every host.
wine_pour() {
  export WINEPREFIX="${1:-${VORSIL_WINEPREFIX:-$RACINE/build-win/wine}}" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= LC_ALL=C.UTF-8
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

# Until the file $1/fini exists, prints every 30 s the stages still
# running: those with a title $1/N.titre and no end $1/N.fin yet. Run in
# the background; it ends within 0.2 s of fini being made.
veille() {
  local dossier="$1" t0 n=0 f titres
  t0=$(date +%s)
  while [ ! -e "$dossier/fini" ]; do
    sleep 0.2
    n=$((n + 1))
    [ $((n % 150)) -eq 0 ] || continue
    titres=""
    for f in "$dossier"/*.titre; do
      [ -e "$f" ] && [ ! -e "${f%.titre}.fin" ] && titres+="${titres:+; }$(cat "$f")"
    done
    [ -n "$titres" ] && [ ! -e "$dossier/fini" ] && echo "... $(($(date +%s) - t0)) s, still running: $titres"
  done
  return 0
}

# The titles of the stages that failed, in the order they ended (etape and
# cote_a_cote add to it).
ECHOUEES=()

# One stage in the foreground: `etape TITLE COMMAND [ARGS...]` prints the
# title, runs the command with set -e holding inside it, its output as it
# comes, a line every 30 s while it runs (veille), then the time it took
# or, when it failed, "=== TITLE: FAILED (exit N) after T s" (and TITLE
# goes into ECHOUEES). Returns the command's exit code. Call it as a
# command of its own, not in a condition, where bash would lift set -e
# inside the stage too.
etape() {
  local titre="$1" t0 code dossier veilleur avant
  shift
  dossier=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-etape-XXXXXX")
  echo "$titre" >"$dossier/0.titre"
  veille "$dossier" &
  veilleur=$!
  echo
  echo "=== $titre ==="
  t0=$(date +%s.%N)
  avant=$-
  set +e
  (
    set -e
    "$@"
  )
  code=$?
  [[ "$avant" == *e* ]] && set -e
  : >"$dossier/fini"
  wait "$veilleur" 2>/dev/null || true
  rm -rf "$dossier"
  if [ "$code" -ne 0 ]; then
    echo "=== $titre: FAILED (exit $code) after $(depuis "$t0") s"
    ECHOUEES+=("$titre")
    return "$code"
  fi
  echo "=== $titre: $(depuis "$t0") s"
}

# Ends the Wine server of WINEPREFIX and waits for it, then removes the
# folder it kept in the temporary folder (named in the prefix's file
# wineserver), which Wine leaves behind; with --prefixe, the prefix too.
# For the scripts' EXIT traps.
wine_arrete() {
  local nom
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  nom=$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)
  if [[ "$nom" =~ ^wine-[A-Za-z0-9]+$ ]]; then
    rm -rf "${TMPDIR:-/tmp}/$nom/server-$(stat -c '%d %i' "$WINEPREFIX" | awk '{ printf "%x-%x", $1, $2 }')"
    rmdir "${TMPDIR:-/tmp}/$nom" 2>/dev/null || true
    rm -f "$WINEPREFIX/wineserver"
  fi
  [ "${1:-}" != --prefixe ] || rm -rf "$WINEPREFIX"
}

# Stages side by side: `cote_a_cote TITLE COMMAND [TITLE COMMAND ...]`,
# each COMMAND one word (a function of the caller, or a program). Each
# runs in the background with its output in a log of its own; the logs are
# printed whole, each under its title and with the time it took, in the
# order given, as the stages end. Returns 1, once all have ended, when any
# failed (its log says why; its title goes into ECHOUEES); as etape, not
# to be called in a condition. The jobs are shared out: each stage gets half
# of JOBS, at least 2, so that the builds side by side hold about as many
# compilers as one build alone. With fewer than 8 jobs (a small machine,
# where side by side would only crowd it), the stages run one after the
# other, each with every job, printed the same way. Each stage's start is
# printed when it starts, and a line every 30 s names those still running.
cote_a_cote() {
  local dossier i echec=0 jobs=$(((JOBS + 1) / 2)) ensemble=1
  local -a titres=() pids=()
  [ "$jobs" -lt 2 ] && jobs=2
  [ "$JOBS" -lt 8 ] && { ensemble=0; jobs="$JOBS"; }
  dossier=$(mktemp -d "${TMPDIR:-/tmp}/vorsil-etapes-XXXXXX")
  veille "$dossier" &
  local veilleur=$!
  while [ $# -ge 2 ]; do
    i=${#titres[@]}
    titres+=("$1")
    echo "$1" >"$dossier/$i.titre"
    echo "--- started: $1"
    (
      # set -e holds inside the stage (a `||` after it would lift it)
      set +e
      t0=$(date +%s.%N)
      (
        set -e
        export VORSIL_JOBS="$jobs" JOBS="$jobs"
        "$2"
      ) >"$dossier/$i.log" 2>&1 </dev/null
      echo "$? $(depuis "$t0")" >"$dossier/$i.fin"
    ) &
    pids+=($!)
    [ "$ensemble" -eq 1 ] || fin_cote_a_cote "$dossier" "$i" "$1" "$!" || echec=1
    shift 2
  done
  if [ "$ensemble" -eq 1 ]; then
    for i in "${!titres[@]}"; do
      fin_cote_a_cote "$dossier" "$i" "${titres[$i]}" "${pids[$i]}" || echec=1
    done
  fi
  : >"$dossier/fini"
  wait "$veilleur" 2>/dev/null || true
  rm -rf "$dossier"
  return "$echec"
}

# cote_a_cote's end of one stage: waits for it, prints its log under its
# title and its time; fails when the stage did.
fin_cote_a_cote() {
  local dossier="$1" i="$2" titre="$3" code duree
  wait "$4" || true
  echo
  echo "=== $titre ==="
  cat "$dossier/$i.log"
  read -r code duree <"$dossier/$i.fin" 2>/dev/null || { code=1; duree="?"; }
  if [ "$code" -ne 0 ]; then
    echo "=== $titre: FAILED (exit $code) after $duree s"
    ECHOUEES+=("$titre")
    return 1
  fi
  echo "=== $titre: $duree s"
}
