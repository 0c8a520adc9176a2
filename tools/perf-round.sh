#!/usr/bin/env bash
# Prints the whole-process figures of the game run headless from build/larkmoor:
#   start-up: exec to exit of a run that draws one frame and writes it as a screenshot (best of 5),
#             beside the plain-SDL reference (tools/plain-sdl-reference.c: the title menu's
#             pictures decoded, drawn and written as a PNG by a bare SDL program), timed alike
#   round:    the e2e round with its screenshots at a size (default 1280x720): wall time, times
#             faster than real time (frames at 60 fps), peak resident memory
# Usage: tools/perf-round.sh [WxH]
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-1280x720}"
exe="$PWD/build/larkmoor"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# As the e2e round plays: a fixed seed and no house ads.
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy LARKMOOR_RANDOM_SEED=11 LARKMOOR_HOUSE_ADS=off

ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Best of 5 runs of a command, exec to exit, in ms; the folder start/ is made afresh for each.
best_of_5() {
  local best="" t0 t
  for i in 1 2 3 4 5; do
    rm -rf "$work/start" && mkdir -p "$work/start"
    t0=$(ms)
    "$@" >/dev/null 2>&1
    t=$(( $(ms) - t0 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

# The pictures of the title menu's first frame at 1280 x 720, at the sizes the game draws them.
sprites="$PWD/assets/resources/sprites"
pictures=("$sprites/backdrops/menu.png:2560:720" "$sprites/characters/bunny_left.png:160:160"
  "$sprites/cart/cart.png:173:174" "$sprites/ui/button_parents.png:100:100")
cc -O2 tools/plain-sdl-reference.c -o "$work/plain-sdl-reference" $(pkg-config --cflags --libs sdl2 SDL2_image)

game=$(best_of_5 "$exe" --headless --size "$size" --frames 1 --data-dir "$work/start/data" \
  --screenshot "$work/start/shot.png")
reference=$(best_of_5 "$work/plain-sdl-reference" "$size" "$work/start/shot.png" "${pictures[@]}")
echo "start-up, exec to exit with one drawn frame and its screenshot: ${game} ms (plain-SDL reference: ${reference} ms)"

mkdir -p "$work/round"
t0=$(ms)
script="$PWD/tests/e2e/round.txt"
(cd "$work/round" && /usr/bin/time -f "%M" -o "$work/rss" "$exe" --headless --size "$size" --script "$script" \
  --data-dir "$work/round/data" --trace "$work/round/trace.jsonl" >/dev/null 2>"$work/err") || {
  echo "the round failed:"; tail -n 5 "$work/err"; exit 1; }
t=$(( $(ms) - t0 ))
frames=$(tail -n 200 "$work/round/trace.jsonl" | sed -n 's/.*"frame":\([0-9]*\).*/\1/p' | tail -n 1)
shots=$(find "$work/round" -maxdepth 1 -name '*.png' | wc -l)
awk -v t="$t" -v f="$frames" -v kb="$(cat "$work/rss")" -v n="$shots" -v s="$size" 'BEGIN {
  printf "round at %s: %d frames, %d screenshots in %d ms: %.1f x real time; peak RSS %.1f MiB\n",
         s, f, n, t, (f / 60.0) / (t / 1000.0), kb / 1024.0 }'
