#!/usr/bin/env bash
# Sets up, builds and runs every test: scripts/test.sh [--sanitize] [ctest arguments]
# --sanitize builds with the address and undefined-behaviour sanitizers in build-sanitize/ and runs the
# tests there; without it the tests run on the one build in build/ that scripts/run.sh starts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
options=()
build_environment=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  options=(-DVELK_SANITIZE=ON)
  # The build runs each test program once to list its tests; leaks are judged when the tests run.
  build_environment=(ASAN_OPTIONS=detect_leaks=0)
  # Undefined behaviour fails the test that caused it (by default it is only reported).
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # Leaks inside other libraries that we cannot mend are listed, each with its reason, in the
  # suppression file; every other leak fails its test.
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan-suppressions.txt:print_suppressions=0}
fi
bash "$root/scripts/setup.sh"
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "The locale de_DE.UTF-8 is missing (locale -a does not list it), and the tests run under the locale" >&2
  echo "our users have. Generate it (scripts/setup.sh does, with locale-gen) and run the tests again." >&2
  exit 1
fi
env "${build_environment[@]}" bash "$root/scripts/build.sh" "$build" "${options[@]}"

# No test touches the user's settings, data or screen.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velk-tests-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
# The locale of our users in every category, whatever the calling shell sets.
export QT_QPA_PLATFORM=offscreen VELK_LOCALE=de-DE LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8

# Every test runs in a process of its own (label "case"), and every test program runs once more with all
# its tests in one process (label "whole", named after the program), in parallel with the rest: a test
# that leaves state behind for the next one fails there. "-L case" or "-L whole" runs one kind only.
# A test that hangs fails after five minutes instead of holding the run.
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
