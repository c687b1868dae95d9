#!/usr/bin/env bash
# The command-line harvest on several threads at the machine's limits, with
# its figures. Each case runs the harvest with --jobs 1 and with more, and
# says whether the bytes, the message and the exit code are those of
# --jobs 1:
#  1. threads refused: RLIMIT_NPROC as nobody (root only), and an address
#     space too small for 64 threads' stacks;
#  2. a low descriptor limit (prlimit --nofile), five runs each;
#  3. memory pressure on a tree 10,050 folders deep (prlimit --as);
#  4. peak RSS (/usr/bin/time -v) of a 482 MB list (1,000 hard links to one
#     file of 5,000 entries) at --jobs 1 and at the default, target 100 MB;
#     and of one entry of 100 MB, target twice the line.
# The trees are made under a temporary folder and removed at the end.
#   bench/machine.sh [VORSIL]    (default: build-bench/bin/vorsil)
set -uo pipefail
cd "$(dirname "$0")/.."

vorsil="$(realpath "${1:-build-bench/bin/vorsil}")"
travail="$(mktemp -d "${TMPDIR:-/tmp}/vorsil-machine-XXXXXX")"
chmod 755 "$travail"
trap 'rm -rf "$travail"' EXIT

# lance NOM [PREFIXE...] -- ARGUMENTS...: runs the tool, keeping its output,
# messages and code under NOM.
lance() {
  local nom="$1"
  shift
  local prefixe=()
  while [ "$1" != "--" ]; do
    prefixe+=("$1")
    shift
  done
  shift
  "${prefixe[@]}" "$vorsil" "$@" >"$travail/$nom.out" 2>"$travail/$nom.err" </dev/null
  echo $? >"$travail/$nom.code"
}

# resume NOM: "code C, B bytes, message M".
resume() {
  printf 'code %s, %s bytes, "%s"' "$(cat "$travail/$1.code")" "$(stat -c %s "$travail/$1.out")" \
    "$(tail -c 100 "$travail/$1.err" | tr "\n" " ")"
}

# pareil A B: whether two runs gave the same bytes, message and code.
pareil() {
  cmp -s "$travail/$1.out" "$travail/$2.out" && cmp -s "$travail/$1.err" "$travail/$2.err" &&
    cmp -s "$travail/$1.code" "$travail/$2.code"
}

source_de() { printf 'unit u;\ninterface\nimplementation\nfunction F%s; external '"'"'k'"'"';\nend.\n' "$1"; }

# A tree of 50 folders of 4 files (200 entries).
arbre="$travail/arbre"
for d in $(seq -w 1 50); do
  mkdir -p "$arbre/d$d"
  for f in 1 2 3 4; do source_de "$d$f" >"$arbre/d$d/f$f.pas"; done
done
chmod -R a+rX "$arbre"

echo "=== 1. Threads refused"
lance ref -- harvest "$arbre" --jobs 1
echo "--jobs 1: $(resume ref)"
if [ "$(id -u)" = 0 ]; then
  for jobs in 8 64; do
    lance nproc$jobs prlimit --nproc=10 setpriv --reuid=65534 --regid=65534 --clear-groups -- \
      harvest "$arbre" --jobs $jobs
    pareil ref nproc$jobs && v=same || v=DIFFERENT
    echo "--nproc=10 as nobody, --jobs $jobs: $(resume nproc$jobs): $v as --jobs 1"
  done
else
  echo "--nproc as nobody: not measured (needs root)"
fi
lance as64 prlimit --as=100000000 -- harvest "$arbre" --jobs 64
pareil ref as64 && v=same || v=DIFFERENT
echo "--as=100000000, --jobs 64: $(resume as64): $v as --jobs 1"

echo
echo "=== 2. A low descriptor limit (5 runs each)"
for n in 5 8 12 16 20 24; do
  lance fd1 prlimit --nofile=$n -- harvest "$arbre" --jobs 1
  ligne="ulimit -n $n: --jobs 1 $(resume fd1)"
  for jobs in 2 15 256; do
    pareils=0
    for _ in 1 2 3 4 5; do
      lance fdn prlimit --nofile=$n -- harvest "$arbre" --jobs $jobs
      pareil fd1 fdn && pareils=$((pareils + 1))
    done
    ligne="$ligne; --jobs $jobs $pareils/5 same"
  done
  echo "$ligne"
done

echo
echo "=== 3. Memory pressure on a tree 10,050 folders deep"
profond="$travail/profond"
mkdir -p "$profond"
python3 - "$profond" <<'EOF'
import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
for i in range(10050):
    with open(os.open("x%d.pas" % i, os.O_WRONLY | os.O_CREAT, 0o644, dir_fd=fd), "w") as f:
        f.write("implementation\nfunction F%d; external;\n" % i)
    os.mkdir("d", dir_fd=fd)
    suivant = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    fd = suivant
EOF
for as in 4000000000 3000000000 2200000000 100000000; do
  lance deep1 prlimit --as=$as -- harvest "$profond" --jobs 1
  echo "--as=$as --jobs 1: $(resume deep1)"
  for jobs in 15 256; do
    lance deepn prlimit --as=$as -- harvest "$profond" --jobs $jobs
    pareil deep1 deepn && v=same || v=DIFFERENT
    echo "--as=$as --jobs $jobs: $(resume deepn): $v as --jobs 1"
  done
done
rm -rf "$profond"

echo
echo "=== 4. Peak RSS of a long list and of a long entry"
# pic JOBS SOURCE: the harvest's peak RSS in KB, its list written to a file.
pic() {
  /usr/bin/time -v -o "$travail/temps" "$vorsil" harvest "$2" $1 -o "$travail/liste.txt" \
    >/dev/null 2>&1 </dev/null
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$travail/temps"
}
liens="$travail/liens"
mkdir -p "$liens"
python3 - "$liens/l0000.pas" <<'EOF'
import sys
with open(sys.argv[1], "w") as f:
    f.write("unit u;\ninterface\nimplementation\n")
    for i in range(5000):
        f.write("function MoveFileWithProgressA%05d(a, b: PChar; c: Pointer): Bool; external 'k';\n" % i)
EOF
for i in $(seq -w 1 999); do ln "$liens/l0000.pas" "$liens/l0$i.pas"; done
for jobs in "--jobs 1" ""; do
  kb=$(pic "$jobs" "$liens")
  echo "1,000 links, ${jobs:-default jobs}: $(stat -c %s "$travail/liste.txt") bytes, peak RSS $((kb / 1024)) MB (target 100 MB)"
done
rm -rf "$liens"
longue="$travail/longue"
mkdir -p "$longue"
{
  printf 'implementation\nfunction Longue; external; // '
  head -c 104857600 /dev/zero | tr '\0' x
  printf '\n'
} >"$longue/a.pas"
for i in $(seq 1 20); do source_de "$i" >"$longue/b$i.pas"; done
for jobs in "--jobs 1" "--jobs 8" ""; do
  kb=$(pic "$jobs" "$longue")
  echo "one entry of 100 MB, ${jobs:-default jobs}: peak RSS $((kb / 1024)) MB (target 200 MB)"
done
exit 0
