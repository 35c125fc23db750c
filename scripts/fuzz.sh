#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs them: scripts/fuzz.sh [target] [seconds]
# Without a target every target runs in turn, each for the given seconds (default 20). The libraries
# are built with -fsanitize=fuzzer-no-link,address,undefined in build-fuzz/ (VELK_FUZZ_JOBS compile jobs,
# default all processors), each target is seeded from tests/data/ (it says how many seeds it starts
# from, and a target without seeds does not run) and keeps its corpus in build-fuzz/corpus/<target>/;
# a crash is written to build-fuzz/crashes/. Never part of CI.
# The project targets open, scan and save what the input names, anywhere: they run in a mount namespace
# of their own in which every file system is read-only except build-fuzz/ (unshare as root, or as a user
# with user namespaces); their first run adds the projects and info files that the program writes to the
# corpus. Timeouts do not end their runs (a directory entry may name a large tree): look at each one in
# build-fuzz/crashes/.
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
  [ProjectFileFuzz]="*.vkp"
  [InfoFileFuzz]="ordner-*.inf ordner-schema*.bin ordner-new.bin"
  [ImportFileFuzz]=""
  [PngPixelRowsFuzz]="*.png"
  [ImageFileFieldsFuzz]="*.png *.jpg"
)
# Targets that write where the input says and seed themselves from what the program writes.
declare -A confined=([ProjectFileFuzz]=1 [InfoFileFuzz]=1)
# Targets whose leaks are not looked for (none: every refused load frees what it made).
declare -A without_leak_check=()
declare -A self_seeded=([ProjectFileFuzz]="projekt-*" [InfoFileFuzz]="ordner-*" [ImportFileFuzz]="import-*")

# Runs the command with every mount read-only except build-fuzz/.
run_confined() {
  local unshare_cmd=(unshare -m)
  if [ "$(id -u)" -ne 0 ]; then
    unshare_cmd=(unshare -r -m)
  fi
  "${unshare_cmd[@]}" bash -c '
    set -e
    writable=$1; shift
    mount --make-rprivate /
    mount --bind "$writable" "$writable"
    awk '"'"'{print $2}'"'"' /proc/self/mounts | sort -u | while read -r point; do
      point=$(printf "%b" "$point")
      case "$point" in /proc|/proc/*|/sys|/sys/*|/dev|/dev/*|"$writable") continue ;; esac
      mount -o remount,bind,ro "$point" 2>/dev/null || true
    done
    if touch /velk-fuzz-probe 2>/dev/null; then
      rm -f /velk-fuzz-probe
      echo "Das Dateisystem ließ sich nicht schreibgeschützt einhängen." >&2
      exit 1
    fi
    exec "$@"' confined "$build" "$@"
}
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

cmake --build "$build" --parallel "${VELK_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan-suppressions.txt}
export QT_QPA_PLATFORM=offscreen
mkdir -p "$build/crashes"
failed=()
for name in "${targets[@]}"; do
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  scratch="$build/tmp/$name"
  rm -rf "$scratch"
  mkdir -p "$scratch"
  # The seeds of this run, counted apart from what the corpus kept of earlier runs. The patterns are
  # split into words without being expanded here: each one is matched in tests/data/ only.
  started="$scratch/seeds"
  mkdir -p "$started"
  read -r -a patterns <<<"${seeds[$name]:-}"
  shopt -s nullglob
  for pattern in "${patterns[@]}"; do
    for seed in "$root"/tests/data/$pattern; do
      cp "$seed" "$started/"
    done
  done
  shopt -u nullglob
  if [ "$name" = StdConfigFuzz ]; then
    cp "$root/options/std_config.json" "$started/"
  fi
  if [ -n "${self_seeded[$name]:-}" ]; then
    written="$build/seeds/$name"
    rm -rf "$written"
    mkdir -p "$written"
    # The first start reads no input and writes the files the program makes.
    if [ -n "${confined[$name]:-}" ]; then
      VELK_FUZZ_SEEDS="$written" TMPDIR="$scratch" run_confined "$build/bin/fuzz_$name" -runs=0 "$written" >/dev/null 2>&1 || true
    else
      VELK_FUZZ_SEEDS="$written" TMPDIR="$scratch" "$build/bin/fuzz_$name" -runs=0 "$written" >/dev/null 2>&1 || true
    fi
    shopt -s nullglob
    for seed in "$written"/${self_seeded[$name]}; do
      cp "$seed" "$started/"
    done
    shopt -u nullglob
  fi
  count=$(find "$started" -type f | wc -l)
  if [ "$count" -eq 0 ]; then
    echo "== $name: keine Startdateien (Muster \"${seeds[$name]:-}\" in tests/data/), läuft nicht." >&2
    failed+=("$name")
    continue
  fi
  cp -n "$started"/* "$corpus/" || true
  run=("$build/bin/fuzz_$name" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=10
       -artifact_prefix="$build/crashes/$name-" -print_final_stats=1)
  if [ -n "${without_leak_check[$name]:-}" ]; then
    # Neither after each input nor when the process ends.
    run=(env "ASAN_OPTIONS=${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}" "${run[@]}" -detect_leaks=0)
  fi
  echo "== $name (${seconds} s, $count Startdateien, Korpus $(find "$corpus" -type f | wc -l) Dateien)"
  if [ -n "${confined[$name]:-}" ]; then
    # Timeouts are kept in build-fuzz/crashes/ and the run goes on in child processes.
    if ! TMPDIR="$scratch" run_confined "${run[@]}" -fork=1 -ignore_timeouts=1; then
      failed+=("$name")
    fi
  elif ! TMPDIR="$scratch" "${run[@]}"; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fund in: ${failed[*]} (Eingaben in $build/crashes/)" >&2
  exit 1
fi
