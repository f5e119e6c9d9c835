#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once plain, once under ASan+UBSan.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build-data.sh
jobs="$(nproc)"
# A sanitized compile of a test file takes up to 1.5 GiB, and the two links the build runs at once up
# to about 3 GiB each (the game is one library per folder, linked by lld with line tables only): as
# many compiles at once as the memory holds beside both links and 2 GiB for the system.
mem_gib=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
asan_jobs=$(( (mem_gib - 8) * 2 / 3 ))
[ "$asan_jobs" -ge 1 ] || asan_jobs=1
[ "$asan_jobs" -le "$jobs" ] || asan_jobs="$jobs"
export CCACHE_DIR="${CCACHE_DIR:-$root/.ccache}"
export CTEST_OUTPUT_ON_FAILURE=1

run_suite() { # build-dir, build jobs, extra cmake args...
  local dir="$1" build_jobs="$2"; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$dir" -j "$build_jobs"
  ctest --test-dir "$dir" -j "$jobs" --timeout 600
}

run_suite build/test "$jobs" -DLEXORA_LINE_TABLES=ON
# A CI clone is thrown away after the run: its plain tree gives the disk back to the sanitized one.
if [ -n "${CI:-}" ]; then rm -rf build/test; fi
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" \
  run_suite build/asan "$asan_jobs" -DLEXORA_SANITIZE=ON -DLEXORA_BENCH=OFF
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
