#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once plain, once under ASan+UBSan.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build-data.sh
jobs="$(nproc)"
export CCACHE_DIR="${CCACHE_DIR:-$root/.ccache}"
export CTEST_OUTPUT_ON_FAILURE=1

run_suite() { # build-dir, extra cmake args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --timeout 600
}

run_suite build/test
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/asan -DLEXORA_SANITIZE=ON -DLEXORA_BENCH=OFF
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
