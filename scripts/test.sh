#!/usr/bin/env bash
# Sets everything up and runs every test: the formatting of the C++ files,
# the build with warnings as errors and its tests, the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, the harvest on several
# threads under ThreadSanitizer, the logic tests under Valgrind, the fuzz
# targets, the Windows build under Wine (both widths, the window's checks,
# the .zip), then the .deb, installed with apt-get and tried.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

bash scripts/setup.sh base format app prepared fuzz valgrind windows wine-window package a11y

etape() { echo; echo "=== $* ==="; }

etape "formatting (clang-format)"
bash scripts/format.sh

etape "build and tests"
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

etape "sanitizers (address, undefined)"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DVORSIL_SANITIZE=ON -DVORSIL_PREPARED_LIST=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

etape "thread sanitizer (the harvest on several threads)"
bash scripts/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORSIL_TSAN=ON \
  -DVORSIL_APP=OFF -DVORSIL_PREPARED_LIST=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --output-on-failure -R 'RecolteParallele|RecolteSousLimites|FichierSortie|OptionJobs' -j "$(nproc)"

etape "valgrind memcheck (logic tests)"
# The project does not include(CTest), so the checker is named here.
ctest --test-dir build --output-on-failure -L logique -T memcheck \
  --overwrite MemoryCheckCommand="$(command -v valgrind)" \
  --overwrite MemoryCheckCommandOptions="--error-exitcode=1 --leak-check=full" -j "$(nproc)"

for script in scripts/fuzz.sh scripts/windows.sh scripts/smoke.sh scripts/accessibilite.sh; do
  etape "$script"
  bash "$script"
done
etape "packages: the .deb, installed with apt-get"
bash scripts/packages.sh build
echo; echo "All tests passed."
