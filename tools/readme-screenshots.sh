#!/usr/bin/env bash
# Renews the README's pictures in docs/ from the scripted plays: the e2e round, stations, store and
# rate runs (through ctest, on the existing build/), and one aisle moment the round passes by
# (just after the listed good went into the cart). The cross-promotion picture needs the feed's
# test server and is left as it is.
# Usage: tools/readme-screenshots.sh   (after tools/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy LARKMOOR_HOUSE_ADS=off
ctest --test-dir build -R '^e2e_(round|stations|store|rate)' -j "$(nproc)" --output-on-failure >/dev/null
runs=build/tests/e2e
copy() { cp "$runs/$1" "docs/screenshot-$2.png"; }
copy round/1280x720/shot_menu.png menu
copy round/1280x720/shot_parents.png parents
copy round/1280x720/shot_lobby.png lobby
copy round/1280x720/shot_payment.png payment
copy round/720x1280/shot_menu.png menu-portrait
copy round/720x1280/shot_aisle_fruit.png aisle-portrait
copy round/2560x1080/shot_cashier.png cashier-wide
copy rate/shot_rate.png rate
for s in claw fish scale; do copy "stations/shot_$s.png" "$s"; done
for s in burger fresh makeup clothes sweets; do copy "store/1280x720/shot_$s.png" "$s"; done
copy store/1280x720/shot_lobby_game4.png lobby-stars

# The round's script up to one more picture, a moment after the listed good (the round's seed
# lists the banana, second on the shelf's top row) lands in the fruit aisle's cart.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk '{ print } /^drag Canvas\/Root\/Main\/Shelf@0,185 / { print "wait 0.35"; print "screenshot shot_right_good.png"; exit }' \
  tests/e2e/round.txt > "$work/round.txt"
(cd "$work" && LARKMOOR_RANDOM_SEED=11 "$OLDPWD/build/larkmoor" --headless --size 1280x720 \
  --script "$work/round.txt" --data-dir "$work/data" --assets "$OLDPWD/assets" >/dev/null)
cp "$work/shot_right_good.png" docs/screenshot-aisle.png
echo "docs/ pictures renewed"
