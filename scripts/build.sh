#!/usr/bin/env bash
# Configures and builds Velk: scripts/build.sh [build folder] [cmake options...]
# Every script builds the one configuration (RelWithDebInfo) in build/, so that the tests, the program
# and the benchmarks are one build; a different folder is only for a different kind of build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
