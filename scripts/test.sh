#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite under ASan+UBSan (the benchmarks are built, not run:
# scripts/bench.sh runs them), then the fuzzers briefly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build-data.sh
jobs="$(nproc)"
# A sanitized compile of a batch of library sources takes up to 3 GiB, 2 on average (batches of test
# files and the largest batches have pools of their own, sized in CMakeLists.txt), and the two links the
# build runs at once up to about 3 GiB each (the game is one library per folder, linked by lld with line tables only): as
# many compiles at once as the memory holds beside both links and 2 GiB for the system.
mem_gib=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
asan_jobs=$(( (mem_gib - 8) / 2 ))
[ "$asan_jobs" -ge 1 ] || asan_jobs=1
[ "$asan_jobs" -le "$jobs" ] || asan_jobs="$jobs"
# A sanitized test of the menu's screens holds up to about 2.5 GiB: as many tests at once as the memory
# holds, beside 2 GiB for the system.
test_jobs=$(( (mem_gib - 2) * 2 / 5 ))
[ "$test_jobs" -ge 1 ] || test_jobs=1
[ "$test_jobs" -le "$jobs" ] || test_jobs="$jobs"
export CCACHE_DIR="${CCACHE_DIR:-$root/.ccache}"
export CTEST_OUTPUT_ON_FAILURE=1

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLEXORA_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$asan_jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
status=0
ctest --test-dir build/asan -j "$test_jobs" --timeout 600 || status=$?
# LeakSanitizer's scan at exit now and then crashes in its own tracer after the test itself passed.
# Such a test runs again, twice at most, then once more without the leak scan, which is all that
# cannot run; every other failure stands.
for again in 1 2 3; do
  [ "$status" -ne 0 ] || break
  rerun=$(bash scripts/tracer-crashes.sh build/asan/Testing/Temporary)
  [ -n "$rerun" ] || exit "$status"
  status=0
  if [ "$again" -lt 3 ]; then
    echo "test: again, after a crash of LeakSanitizer's tracer: $rerun"
    ctest --test-dir build/asan --timeout 600 -R "^($rerun)\$" || status=$?
  else
    echo "test: LeakSanitizer's tracer crashed three times; once more without the leak scan: $rerun"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 ctest --test-dir build/asan --timeout 600 -R "^($rerun)\$" || status=$?
  fi
done
[ "$status" -eq 0 ] || exit "$status"
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
