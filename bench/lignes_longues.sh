#!/usr/bin/env bash
# Peak memory of the command-line tool on one very long line (10 MB, 100 MB
# and 1 GB), measured with /usr/bin/time -v ("Maximum resident set size"):
#  - harvest of a unit whose long line is not an entry (no "external"):
#    target about 20 MB plus the line;
#  - harvest of a unit whose long line is an entry: at most twice the line;
#  - search over a list whose long line does not match, and one where it
#    does: at most the line plus the search's block (1 MB).
# Each figure is also given less the tool's own start-up (the same command
# on a tiny input), which the targets do not count. The files are made
# under a temporary folder, one at a time, and removed at the end.
#   bench/lignes_longues.sh [VORSIL]    (default: build-bench/bin/vorsil)
# Then the time of a search over a long line from a pipe and over lines
# ended by CR alone against LF.
# Environment: VORSIL_TAILLES (sizes in MB, default "10 100 1024"),
# VORSIL_TAILLES_TUBE (the pipe's line sizes in MB, default "8 32 128").
set -euo pipefail
cd "$(dirname "$0")/.."

vorsil="$(realpath "${1:-build-bench/bin/vorsil}")"
tailles="${VORSIL_TAILLES:-10 100 1024}"
travail="$(mktemp -d "${TMPDIR:-/tmp}/vorsil-lignes-XXXXXX")"
trap 'rm -rf "$travail"' EXIT

# pic COMMAND...: the peak RSS of the command in KB (its output discarded).
pic() {
  /usr/bin/time -v -o "$travail/temps" "$@" >/dev/null 2>"$travail/erreurs" || true
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$travail/temps"
}

# ligne MB PREFIXE SUFFIXE > FILE: one line of MB megabytes of "x" between them.
ligne() {
  printf '%s' "$2"
  head -c "$(( $1 * 1024 * 1024 ))" /dev/zero | tr '\0' x
  printf '%s\n' "$3"
}

mkdir -p "$travail/petit"
printf 'implementation\nfunction F; external;\n' > "$travail/petit/a.pas"
printf 'Unit a.pas; move\r\n' > "$travail/petite.txt"
base_r=$(pic "$vorsil" harvest "$travail/petit")
base_s=$(pic "$vorsil" search move "$travail/petite.txt")
echo "tool: $vorsil"
echo "start-up: harvest $base_r KB, search $base_s KB (peak RSS on a tiny input)"
printf '%-34s %8s %14s %14s %14s %s\n' "case" "line MB" "peak KB" "less start-up" "target KB" "verdict"

# rapporte CAS MB PIC BASE CIBLE_KB
rapporte() {
  local net=$(( $3 - $4 ))
  local verdict=MISS
  [ "$net" -le "$5" ] && verdict=PASS
  printf '%-34s %8s %14s %14s %14s %s\n' "$1" "$2" "$3" "$net" "$5" "$verdict"
}

for mb in $tailles; do
  kb=$(( mb * 1024 ))
  mkdir -p "$travail/src"
  { printf 'implementation\n'; ligne "$mb" "" ""; } > "$travail/src/a.pas"
  rapporte "harvest, line not an entry" "$mb" "$(pic "$vorsil" harvest "$travail/src")" \
    "$base_r" $(( 20 * 1024 + kb ))
  { printf 'implementation\n'; ligne "$mb" "function F" " external;"; } > "$travail/src/a.pas"
  rapporte "harvest, line an entry" "$mb" "$(pic "$vorsil" harvest "$travail/src")" \
    "$base_r" $(( 2 * kb ))
  rm -rf "$travail/src"
  ligne "$mb" "Unit a.pas; " "" > "$travail/l.txt"
  rapporte "search, no match" "$mb" "$(pic "$vorsil" search move "$travail/l.txt")" \
    "$base_s" $(( kb + 1024 ))
  ligne "$mb" "Unit a.pas; move" "" > "$travail/l.txt"
  rapporte "search, the line matches" "$mb" "$(pic "$vorsil" search move "$travail/l.txt")" \
    "$base_s" $(( kb + 1024 ))
  rm -f "$travail/l.txt"
done

# The time of a search over a long line from a pipe (read in the pipe's
# small pieces), and over lines ended by CR alone against the same lines
# ended by LF. Targets: a 128 MB line under 1 s; CR alone within 2x LF.
echo
printf '%-34s %8s %10s %10s %s\n' "case" "size" "seconds" "target" "verdict"
# duree COMMAND...: the seconds the command takes, its input from the pipe.
duree() {
  /usr/bin/time -f %e -o "$travail/temps" "$@" >/dev/null 2>"$travail/erreurs" || true
  cat "$travail/temps"
}
for mb in ${VORSIL_TAILLES_TUBE:-8 32 128}; do
  s=$( (head -c "$(( mb * 1024 * 1024 ))" /dev/zero | tr '\0' a
        printf '\r\nUnit z.pas; ok\r\n') | duree "$vorsil" search ok)
  verdict=""
  [ "$mb" -ge 128 ] && { verdict=MISS; awk "BEGIN{exit !($s < 1)}" && verdict=PASS; }
  printf '%-34s %6s MB %10s %10s %s\n' "search, a line from a pipe" "$mb" "$s" \
    "$([ "$mb" -ge 128 ] && echo '< 1')" "$verdict"
done
for fin in lf cr; do
  octet='\n'; [ "$fin" = cr ] && octet='\r'
  awk -v f="$octet" 'BEGIN { ORS = f;
    for (i = 0; i < 1000000; i++) print "Unit a.pas; function ok" i "; external;" }' \
    > "$travail/fins.txt"
  eval "s_$fin=\$(duree \"\$vorsil\" search ok \"\$travail/fins.txt\")"
done
rm -f "$travail/fins.txt"
verdict=MISS
awk "BEGIN{exit !($s_cr <= 2 * $s_lf + 0.02)}" && verdict=PASS
printf '%-34s %8s %10s %10s\n' "search, 1,000,000 lines, LF" "" "$s_lf" ""
printf '%-34s %8s %10s %10s %s\n' "search, 1,000,000 lines, CR alone" "" "$s_cr" "<= 2x LF" \
  "$verdict"
