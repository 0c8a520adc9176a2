#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
