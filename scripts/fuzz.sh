#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs them: scripts/fuzz.sh [target] [seconds]
# Without a target every target runs in turn, each for the given seconds (default 20). The libraries
# are built with -fsanitize=fuzzer-no-link,address,undefined in build-fuzz/, each target is seeded from
# tests/data/ and keeps its corpus in build-fuzz/corpus/<target>/; a crash is written to
# build-fuzz/crashes/. Never part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
only=${1:-}
seconds=${2:-20}

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q clang libclang-rt-14-dev
fi
bash "$root/scripts/setup.sh"

sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"
# Warnings are GCC's business; clang's own warnings must not stop a fuzzing build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELK_FUZZ=ON -DVELK_WERROR=OFF \
  -DVELK_BUILD_BENCHMARKS=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link $sanitizers" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitizers" >/dev/null

declare -A seeds=(
  [ArchiveGraphFuzz]="*.bin"
  [ClipboardXmlFuzz]="*.xml *.txt"
  [CsvReadFuzz]="*.txt *.csv"
  [JsonFuzz]="*.json"
  [RegExFuzz]="regex-*.bin"
  [RegistryFileFuzz]="registry-*.json"
  [ScannerFuzz]="*.txt *.json"
  [StdConfigFuzz]="settings-*.json"
  [TextFileFuzz]="*.txt *.json"
)
targets=()
for source in "$root"/fuzz/*Fuzz.cpp; do
  name=$(basename "$source" .cpp)
  if [ -z "$only" ] || [ "$only" = "$name" ] || [ "$only" = "fuzz_$name" ]; then
    targets+=("$name")
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "Kein Fuzz-Ziel \"$only\" in fuzz/." >&2
  exit 1
fi

cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/crashes"
failed=()
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  shopt -s nullglob
  for pattern in ${seeds[$name]:-}; do
    for seed in "$root"/tests/data/$pattern; do
      cp -n "$seed" "$corpus/" || true
    done
  done
  shopt -u nullglob
  if [ "$name" = StdConfigFuzz ]; then
    cp -n "$root/options/std_config.json" "$corpus/" || true
  fi
  echo "== $name (${seconds} s)"
  if ! "$build/bin/fuzz_$name" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=10 \
      -artifact_prefix="$build/crashes/$name-" -print_final_stats=1; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fund in: ${failed[*]} (Eingaben in $build/crashes/)" >&2
  exit 1
fi
