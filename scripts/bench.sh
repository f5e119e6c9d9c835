#!/usr/bin/env bash
# Sets up, builds the benchmarks in a Release tree (build/bench) and runs every one of them.
# Extra arguments go to each benchmark (for example --benchmark_filter=Registry).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build-data.sh
. scripts/ccache-env.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXORA_TESTS=OFF -DLEXORA_BENCH=ON >/dev/null
cmake --build build/bench -j "$(bash scripts/jobs.sh compile)" --target benches
shopt -s nullglob
status=0
for bench in build/bench/bench/bin/*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" "$@" || status=1
done
exit $status
