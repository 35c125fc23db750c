#!/usr/bin/env bash
# Sets up, builds (Release) and starts Velk: scripts/run.sh [project file]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build-release" Release
program="$root/build-release/bin/velk"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Kein Bildschirm gefunden: Velk startet unter xvfb-run."
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
