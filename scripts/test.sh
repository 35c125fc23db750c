#!/usr/bin/env bash
# Sets up, builds and runs every test: scripts/test.sh [ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build" RelWithDebInfo

# No test touches the user's settings, data or screen.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velk-tests-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=offscreen VELK_LOCALE=de-DE LANG=de_DE.UTF-8

cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
