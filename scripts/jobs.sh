#!/usr/bin/env bash
# How many build or test jobs this machine holds at once, by the memory it has free, never more than
# its cores:
#   bash scripts/jobs.sh compile [plain|asan]   # parallel compiles (links run two at a time beside them)
#   bash scripts/jobs.sh test                   # sanitized test processes
# LEXORA_JOBS overrides both.
set -euo pipefail
kind="${1:-compile}"
flavour="${2:-plain}"
if [ -n "${LEXORA_JOBS:-}" ]; then echo "$LEXORA_JOBS"; exit 0; fi
cores="$(nproc)"
# What is free now (other work on the machine included), less a GiB for the system; in MiB.
avail=$(awk '/MemAvailable/ {print int($2 / 1024)}' /proc/meminfo)
avail=$(( avail - 1024 ))
case "$kind:$flavour" in
  # A compile peaks near 1 GiB at -O2 -g (the heaviest units; most take a few hundred MiB), a sanitized
  # one near 1.5 GiB. The two links beside them take up to 2 GiB each (3 sanitized).
  compile:plain) per=1024; reserve=4096 ;;
  compile:asan) per=1536; reserve=6144 ;;
  # A sanitized test of the menu's screens holds up to about 2.5 GiB.
  test:*) per=2560; reserve=0 ;;
  *) echo "jobs: unknown kind $kind:$flavour" >&2; exit 2 ;;
esac
jobs=$(( (avail - reserve) / per ))
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le "$cores" ] || jobs="$cores"
echo "$jobs"
