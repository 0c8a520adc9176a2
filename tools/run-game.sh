#!/usr/bin/env bash
# Installs what is missing, builds and plays. Without a display the game runs headless for a few
# seconds and writes a screenshot (build/screenshot.png). Extra arguments go to the executable.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/larkmoor "$@"
fi
echo "no display: running headless, screenshot in build/screenshot.png"
SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  build/larkmoor --headless --frames 180 --data-dir build/headless-data --screenshot build/screenshot.png "$@"
