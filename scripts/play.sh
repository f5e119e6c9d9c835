#!/usr/bin/env bash
# Sets up, builds and runs the game. Extra arguments go to the game (for example --headless).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
bash scripts/build-data.sh
. scripts/ccache-env.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXORA_TESTS=OFF -DLEXORA_BENCH=OFF >/dev/null
cmake --build build/release -j "$(bash scripts/jobs.sh compile)" --target lexora
export LEXORA_DATA_DIR="${LEXORA_DATA_DIR:-$root/data}"
exec build/release/app/lexora "$@"
