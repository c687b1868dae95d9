#!/usr/bin/env bash
# Sets everything up and runs every test: the formatting of the C++ files,
# the build with warnings as errors and its tests, then side by side: the
# same under AddressSanitizer and UndefinedBehaviorSanitizer, the harvest
# on several threads under ThreadSanitizer, the logic tests under Valgrind
# (scripts/valgrind.sh), the fuzz targets, the .deb (installed with
# apt-get and tried), the Windows builds and then their programs under
# Wine (the logic tests, the window's checks, the .zip and the
# installers), the Qt window's start and its accessibility. Each stage's
# output is printed whole when it ends (see cote_a_cote in
# scripts/commun.sh) with the time it took. The checks of the windows wait
# on what they check, never on a fixed time, so that they hold on a loaded
# machine too. VORSIL_JOBS=N: build and test jobs (default nproc).
set -euo pipefail
source "$(dirname "$0")/commun.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

t_debut=$(date +%s.%N)
# The end of the command: the total time, setup included, and the stages
# that failed (ECHOUEES, see etape in scripts/commun.sh), named.
bilan() {
  echo
  if [ ${#ECHOUEES[@]} -gt 0 ]; then
    echo "=== FAILED after $(depuis "$t_debut") s (setup included): ${#ECHOUEES[@]} stage(s): $(printf '%s; ' "${ECHOUEES[@]}" | sed 's/; $//')"
    exit 1
  fi
  echo "All tests passed in $(depuis "$t_debut") s (setup included); build folders: $(du -shc build* 2>/dev/null | tail -1 | cut -f1)"
}
# Runs etape or cote_a_cote with its arguments, going on after a failure
# (which they name and keep in ECHOUEES).
lance() {
  set +e
  "$@"
  set -e
}
# Ends the command when a stage has failed so far: the next ones need it.
arrete_si_echec() { [ ${#ECHOUEES[@]} -eq 0 ] || bilan; }

lance etape "set-up (apt-get, only what is missing)" \
  bash scripts/setup.sh base format app prepared fuzz valgrind windows wine-window package a11y
arrete_si_echec
lance etape "formatting (clang-format)" bash scripts/format.sh

construit_et_teste() {
  bash scripts/build.sh build
  ctest --test-dir build --output-on-failure -j "$JOBS"
}
lance etape "build and tests" construit_et_teste
arrete_si_echec

sanitizers() {
  bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVORSIL_SANITIZE=ON -DVORSIL_PREPARED_LIST=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$JOBS"
}

# Only the harvest's tests run here, so only the test program is built.
tsan() {
  VORSIL_CIBLE=vorsil_tests_logique bash scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORSIL_TSAN=ON -DVORSIL_APP=OFF -DVORSIL_PREPARED_LIST=OFF
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build-tsan --output-on-failure -R 'RecolteParallele|RecolteSousLimites|RecolteRevendication|SansDescripteur|FichierSortie|OptionJobs' -j "$JOBS"
}
valgrind_logique() { bash scripts/valgrind.sh build; }
fuzz() { bash scripts/fuzz.sh; }
paquets() { bash scripts/packages.sh build; }
windows() { bash scripts/windows.sh; }
smoke() { bash scripts/smoke.sh; }
accessibilite() { bash scripts/accessibilite.sh; }

# The stages side by side, each failure named as it ends; listed about in
# the order they end, since each is printed after those before it.
lance cote_a_cote \
  "scripts/smoke.sh" smoke \
  "scripts/accessibilite.sh" accessibilite \
  "packages: the .deb, installed with apt-get" paquets \
  "scripts/fuzz.sh" fuzz \
  "thread sanitizer (the harvest on several threads)" tsan \
  "sanitizers (address, undefined)" sanitizers \
  "valgrind memcheck (logic tests)" valgrind_logique \
  "scripts/windows.sh: the builds, then the programs under Wine" windows
bilan
