#!/usr/bin/env bash
# Serves the browser build (tools/build-web.sh) on http://127.0.0.1:PORT/ for a person to try;
# PORT is the first argument, 8080 when none is given. Only this machine can reach it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build-web/site"
[ -f "$site/index.html" ] || { echo "serve-web: no browser build yet; run tools/build-web.sh" >&2; exit 1; }
port="${1:-8080}"
echo "serve-web: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
