#!/usr/bin/env bash
# Builds the game for browsers and plays it in headless Chromium (Debian's) driven through
# Playwright (from npm): the first screen, touches through the panels, the lobby and an aisle, the
# saves after a reload, and the e2e round played by its script in the page.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build-web.sh"
if ! dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
exec node --test browser.test.mjs
