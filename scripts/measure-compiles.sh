#!/usr/bin/env bash
# Builds a tree from scratch with every compile measured (wall time and peak memory, the compiler cache
# off) and prints the heaviest translation units.
#   bash scripts/measure-compiles.sh [relwithdebinfo|asan|release] [TARGET...]
#   bash scripts/measure-compiles.sh --report LOG [N]     # the table of an earlier run's log
#   bash scripts/measure-compiles.sh --file TREE SOURCE... # sources alone, with the flags of TREE's unit
#   bash scripts/measure-compiles.sh --heavy TREE [MiB]    # every source alone; prints the sources over
#                                                         # MiB (650) as cmake/HeavySources.cmake lists them
# The tree is build/measure-<type>; its log build/measure-<type>/compiles.log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

report() {
  local log="$1" n="${2:-10}"
  echo "heaviest by memory (peak MiB, seconds, unit):"
  sort -k2,2nr "$log" | head -n "$n" | awk '{printf "  %6.0f MiB %6.1f s  %s\n", $2 / 1024, $1, $3}'
  echo "slowest (seconds, peak MiB, unit):"
  sort -k1,1nr "$log" | head -n "$n" | awk '{printf "  %6.1f s %6.0f MiB  %s\n", $1, $2 / 1024, $3}'
  awk '{s += $1; if ($2 > m) m = $2} END {printf "%d units, %.0f compile-seconds in all, peak %.0f MiB\n", NR, s, m / 1024}' "$log"
}

if [ "${1:-}" = --report ]; then
  report "$2" "${3:-10}"
  exit 0
fi

if [ "${1:-}" = --heavy ]; then
  tree="$2"; limit="${3:-650}"
  out="$(mktemp)"
  python3 - "$tree/compile_commands.json" <<'PY' | sort -u |
import json, re, sys
for u in json.load(open(sys.argv[1])):
    f = u["file"]
    srcs = re.findall(r'#include "([^"]+\.cpp)"', open(f).read()) if f.endswith(".cxx") else [f]
    for s in srcs:
        if "/build/" not in s: print(s)
PY
    xargs -d '\n' -P "$(bash scripts/jobs.sh compile)" -n 1 bash scripts/measure-compiles.sh --file "$tree" 2>/dev/null |
    grep ' KiB ' > "$out" || true
  echo "set(LEXORA_HEAVY_SOURCES"
  awk -v limit="$limit" -v root="$root/" '$3 / 1024 >= limit {f = $5; sub(root, "", f); print "  " f}' "$out" | sort
  echo ")"
  rm -f "$out"
  exit 0
fi

if [ "${1:-}" = --file ]; then
  tree="$2"; shift 2
  for src in "$@"; do
    src="$(realpath "$src")"
    # The flags of the unit that holds the source (its batch, or itself).
    cmd="$(python3 - "$tree/compile_commands.json" "$src" <<'PY'
import json, os, shlex, sys
units = json.load(open(sys.argv[1]))
src = sys.argv[2]
for u in units:
    f = u["file"]
    if f == src or (f.endswith(".cxx") and os.path.exists(f) and ('"%s"' % src) in open(f).read()):
        args = shlex.split(u["command"])
        if os.path.basename(args[0]) == "ccache": args = args[1:]
        out = []
        skip = False
        for a in args:
            if skip: skip = False; continue
            if a in ("-o", "-c"): skip = True; continue
            out.append(a)
        print(shlex.join(out + ["-o", "/dev/null", "-c", src]))
        break
PY
)"
    [ -n "$cmd" ] || { echo "measure-compiles: $src is in no unit of $tree" >&2; continue; }
    (cd "$tree" && eval "CCACHE_DISABLE=1 /usr/bin/time -f '%e s %M KiB  $src' $cmd ${LEXORA_MEASURE_FLAGS:-}") ||
      echo "measure-compiles: $src FAILED to compile" >&2
  done
  exit 0
fi

type="${1:-relwithdebinfo}"
[ $# -gt 0 ] && shift
case "$type" in
  relwithdebinfo) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DLEXORA_SANITIZE=ON) ;;
  *) echo "measure-compiles: unknown build type $type" >&2; exit 2 ;;
esac
tree="build/measure-$type"
log="$root/$tree/compiles.log"
rm -rf "$tree"
mkdir -p "$tree"
: > "$log"
export CCACHE_DISABLE=1
jobs="$(bash scripts/jobs.sh compile)"
cmake -S . -B "$tree" -G Ninja "${flags[@]}" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=" "-DCMAKE_C_COMPILER_LAUNCHER=" \
  "-DLEXORA_COMPILE_LAUNCHER=$root/scripts/compile-launcher.sh $log" >/dev/null
cmake --build "$tree" -j "$jobs" ${1:+--target "$@"}
report "$log"
