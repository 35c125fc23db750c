#!/usr/bin/env bash
# Builds and runs every benchmark: bench/run.sh [benchmark arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" "$root/build-release" Release
for program in "$root"/build-release/bench/bench_*; do
  echo "== $(basename "$program")"
  "$program" "$@"
done
