#!/usr/bin/env bash
# Prints, joined by "|", the failed tests of the last ctest run in the given Testing/Temporary folder
# whose only fault is a crash of LeakSanitizer's tracer at exit; prints nothing when any failed test
# failed otherwise, so that its failure stands.
set -euo pipefail
dir="$1"
[ -s "$dir/LastTestsFailed.log" ] || exit 0
awk '
  FNR == NR { sub(/^[0-9]+:/, ""); failed[$0] = 1; nfailed++; next }
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); cur = $0; next }
  cur == "" { next }
  /LeakSanitizer has encountered a fatal error/ { tracer[cur] = 1 }
  /\[  FAILED  \]|ERROR: AddressSanitizer|runtime error:|detected memory leaks|Timeout/ { other[cur] = 1 }
  END {
    for (t in failed) {
      if (!(t in tracer) || (t in other)) exit 0
      gsub(/[][().*+?^$|\\]/, "\\\\&", t)
      list = list (list == "" ? "" : "|") t
    }
    print list
  }
' "$dir/LastTestsFailed.log" "$dir/LastTest.log"
