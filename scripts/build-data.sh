#!/usr/bin/env bash
# Rebuilds the game's committed data: the word graphs (data/streaming/<LANG>/dawg_data.bin) from Debian's
# word lists, then the levels (data/spgamedata/<LANG>/...) from the word graphs, then validates them.
# A maintainer's tool: the normal build and the tests use the committed files. Deterministic.
#   bash scripts/build-data.sh [dictionaries|levels|all] [LANG...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
what="${1:-all}"; shift || true
langs=("$@")
[ ${#langs[@]} -gt 0 ] || langs=(EN PL ES TR BU BR DE NL ID SE SK CS IT RU HU GR FR FI UK RO)

mapfile -t wanted < <(grep -v '^\s*#' scripts/data-packages.txt | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build/data -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXORA_TESTS=OFF -DLEXORA_BENCH=OFF >/dev/null
cmake --build build/data -j 8 --target lexora_dictionary_builder lexora_level_generator lexora_level_validator

tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C.UTF-8
dict=/usr/share/dict
hs=/usr/share/hunspell

# Expands a hunspell dictionary with hunspell's own unmunch, in UTF-8.
unmunched() { # <name>
  local enc
  enc="$(sed -n 's/^SET[[:space:]]*\([^[:space:]]*\).*/\1/p' "$hs/$1.aff" | head -n1 | tr -d '\r')"
  unmunch "$hs/$1.dic" "$hs/$1.aff" 2>/dev/null | iconv -f "${enc:-UTF-8}" -t UTF-8 -c > "$tmp/$1.txt"
  echo "words:$tmp/$1.txt"
}

source_of() { # <LANG>
  case "$1" in
    EN) echo "words:$dict/american-english" ;;
    PL) echo "words:$dict/polish" ;;
    ES) echo "words:$dict/spanish" ;;
    TR) echo "hunspell-num:$hs/tr_TR.dic:$hs/tr_TR.aff" ;;
    BU) echo "words:$dict/bulgarian" ;;
    BR) echo "words:$dict/brazilian" ;;
    DE) echo "words:$dict/ngerman" ;;
    NL) echo "words:$dict/dutch" ;;
    ID) unmunched id_ID ;;
    SE) echo "words:$dict/swedish" ;;
    SK) unmunched sk_SK ;;
    CS) unmunched cs_CZ ;;
    IT) echo "words:$dict/italian" ;;
    RU) unmunched ru_RU ;;
    HU) unmunched hu_HU ;;
    GR) unmunched el_GR ;;
    FR) echo "words:$dict/french" ;;
    FI) echo "dictindex:/usr/share/dictd/freedict-fin-eng.index" ;;
    UK) echo "words:$dict/ukrainian" ;;
    RO) unmunched ro_RO ;;
  esac
}

if [ "$what" = all ] || [ "$what" = dictionaries ]; then
  for l in "${langs[@]}"; do
    build/data/tools/lexora_dictionary_builder "$l" data/streaming $(source_of "$l")
  done
fi
if [ "$what" = all ] || [ "$what" = levels ]; then
  build/data/tools/lexora_level_generator data "${langs[@]}"
  build/data/tools/lexora_level_validator data "${langs[@]}"
fi
