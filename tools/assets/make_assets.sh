#!/usr/bin/env bash
# Regenerates all sprites and sounds under assets/. Installs the Debian tools it needs when they
# are missing; fetches the emoji package with npm into a temporary folder (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
packages=(librsvg2-bin sox espeak-ng fonts-comfortaa python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
python3 make_sprites.py "$@"
python3 make_sounds.py
