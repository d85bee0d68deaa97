#!/usr/bin/env bash
# The main job: builds and starts the program. Without a display it runs on
# the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running on the offscreen platform."
  export QT_QPA_PLATFORM=offscreen
fi
exec build/app/tranzor "$@"
