#!/usr/bin/env bash
# Builds and runs every benchmark: bench/run.sh [benchmark arguments]
# The benchmarks are part of the one build in build/ that scripts/run.sh and scripts/test.sh make.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" "$root/build"
shopt -s nullglob
programs=("$root"/build/bin/bench_*)
if [ ${#programs[@]} -eq 0 ]; then
  echo "Keine Benchmarks gebaut: Google Benchmark (libbenchmark-dev) fehlt, scripts/setup.sh installiert es." >&2
  exit 1
fi
# Every goal line again at the end, with the machine's load: the figures are only read beside it.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for program in "${programs[@]}"; do
  echo "== $(basename "$program")"
  "$program" "$@" | tee -a "$output"
done
echo "== goals (load: $(cut -d' ' -f1-3 /proc/loadavg))"
grep '^goal ' "$output" || true
