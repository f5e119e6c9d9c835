#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite under ASan+UBSan (the benchmarks are built, not run:
# scripts/bench.sh runs them), then the fuzzers briefly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build-data.sh
# Compiles and tests at once as the memory holds (scripts/jobs.sh), never more than the cores.
asan_jobs="$(bash scripts/jobs.sh compile asan)"
test_jobs="$(bash scripts/jobs.sh test)"
. scripts/ccache-env.sh
export CTEST_OUTPUT_ON_FAILURE=1

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLEXORA_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$asan_jobs"
# GCC 12's runtime takes some dynamic TLS blocks for a pre-2.25 glibc's and reads a bogus range from
# before them; its tracer then crashes at the leak scan. The initial modules' TLS is scanned without it.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
status=0
ctest --test-dir build/asan -j "$test_jobs" --timeout 600 || status=$?
# Should LeakSanitizer's scan at exit still crash in its own tracer after the test itself passed,
# the test runs again, twice at most, then once more without the leak scan, which is all that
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
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:intercept_tls_get_addr=0 ctest --test-dir build/asan --timeout 600 -R "^($rerun)\$" || status=$?
  fi
done
[ "$status" -eq 0 ] || exit "$status"
if [ -x scripts/fuzz.sh ]; then bash scripts/fuzz.sh; fi
