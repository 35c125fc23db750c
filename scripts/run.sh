#!/usr/bin/env bash
# Sets up, builds and starts Velk: scripts/run.sh [project file]
# The build is the one scripts/test.sh makes: after the tests the program starts without a second build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
program="$root/build/bin/velk"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden: Velk startet unter xvfb-run."
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
