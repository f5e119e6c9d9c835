#!/usr/bin/env bash
# A compile launcher (CMake's RULE_LAUNCH_COMPILE) that records each compile's wall time and peak
# memory: "<seconds> <peak KiB> <object>" appended to $1. Used by scripts/measure-compiles.sh.
log="$1"; shift
obj=""
prev=""
for a in "$@"; do
  [ "$prev" = "-o" ] && obj="$a"
  prev="$a"
done
stats="$(mktemp)"
status=0
/usr/bin/time -f "%e %M" -o "$stats" "$@" || status=$?
if [ -s "$stats" ]; then
  # time(1) writes "Command exited with non-zero status N" first when the compile fails.
  printf '%s %s\n' "$(tail -n 1 "$stats")" "$obj" >> "$log"
fi
rm -f "$stats"
exit "$status"
