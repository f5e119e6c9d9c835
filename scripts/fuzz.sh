#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly: no crash, no hang.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-10}"
. scripts/ccache-env.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEXORA_TESTS=OFF -DLEXORA_BENCH=OFF -DLEXORA_FUZZ=ON -DLEXORA_SANITIZE=ON >/dev/null
targets=$(cmake --build build/fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p' | sort -u)
[ -n "$targets" ] || { echo "fuzz: no targets"; exit 0; }
cmake --build build/fuzz -j "$(bash scripts/jobs.sh compile)" --target $targets
mkdir -p build/fuzz/corpus
pids=()
for t in $targets; do
  exe=$(find build/fuzz -type f -name "$t" -perm -u+x | head -n 1)
  corpus="build/fuzz/corpus/$t"; mkdir -p "$corpus"
  seeds="fuzz/seeds/${t#fuzz_}"
  [ -d "$seeds" ] || seeds=""
  # The text readers must meet long lines and deep markup, past libFuzzer's default 4 KB inputs.
  extra=""
  case "$t" in fuzz_bundle_records|fuzz_faq_html) extra="-max_len=262144" ;; esac
  ( "$exe" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 $extra "$corpus" $seeds \
      >"build/fuzz/$t.log" 2>&1 && echo "fuzz: $t ok" ) || { echo "fuzz: $t FAILED"; tail -40 "build/fuzz/$t.log"; exit 1; } &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
