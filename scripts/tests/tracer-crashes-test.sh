#!/usr/bin/env bash
# scripts/tracer-crashes.sh on CTest logs as the suite writes them: entries named as shards
# ("app_tests/2of8") and as single tests ("Suite.Test/0"), a tracer crash alone, and a tracer crash
# beside a real failure, which must stand.
set -euo pipefail
script="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tracer-crashes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

entry() {   # entry <index> <name> <output...>: one entry of LastTest.log
  local index=$1 name=$2
  shift 2
  printf '%s/9 Testing: %s\n%s/9 Test: %s\nCommand: "/bin/sh" "TestHome.sh"\nOutput:\n' "$index" "$name" "$index" "$name"
  printf '%s\n' "$@"
  printf '<end of output>\nTest time =   1.00 sec\n----------------------------------------------------------\nTest Failed.\n\n'
}
tracer="==1==LeakSanitizer has encountered a fatal error."
status=0
check() {   # check <case> <expected output, its names sorted>
  local got
  got=$(bash "$script" "$work" | tr '|' '\n' | sort | paste -sd '|')
  if [ "$got" != "$2" ]; then
    echo "tracer-crashes: $1: printed '$got' instead of '$2'"
    status=1
  fi
}

{ entry 1 app_tests/2of8 "[  PASSED  ] 40 tests." "$tracer"
  entry 2 "EndToEnd/FirstStartInLanguage.ChoosesTheLanguage/0" "[  PASSED  ] 1 test." "$tracer"
  entry 3 game_menu_tests/1of4 "[  PASSED  ] 80 tests."; } >"$work/LastTest.log"
printf '%s\n' "4:app_tests/2of8" "7:EndToEnd/FirstStartInLanguage.ChoosesTheLanguage/0" >"$work/LastTestsFailed.log"
check "tracer crashes only" 'EndToEnd/FirstStartInLanguage\.ChoosesTheLanguage/0|app_tests/2of8'

{ entry 1 app_tests/2of8 "[  FAILED  ] HudSceneTest.TheHintButton (20 ms)" "$tracer"
  entry 2 app_tests/3of8 "$tracer"; } >"$work/LastTest.log"
printf '%s\n' "4:app_tests/2of8" "5:app_tests/3of8" >"$work/LastTestsFailed.log"
check "a failed test beside a tracer crash" ''

rm "$work/LastTestsFailed.log"
check "nothing failed" ''
[ "$status" -eq 0 ] && echo "tracer-crashes: 3 cases passed"
exit "$status"
