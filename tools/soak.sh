#!/usr/bin/env bash
# Long random play: tools/soak.sh [frames] [seed]
#
# Plays the scripted round (tests/e2e/round.txt), the stations (tests/e2e/stations.txt) and the
# games through every aisle (tests/e2e/store.txt), one after the other, with bursts of random
# taps, drags, presses and keys at screen points between their steps, headless at 1280 x 720,
# until the frames are used up. The scripts' own taps finish the aisles through the real buttons,
# so the cashier, the payment and the stations get their share. A burst may take the game somewhere the script does not expect; then that run ends and
# the game starts again (counted as a restart), mostly on the same save folder.
# Reports crashes (a run ended by a signal or a code other than 0 and 1), the error lines of the
# game, the scenes visited, and the peak memory (VmHWM) of the first run a second after its start,
# of the last run at its end and the highest of any run.
# Exits 1 when there was a crash or an error line. LARKMOOR_EXE names another build of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
frames=${1:-100000}
seed=${2:-1}
exe=${LARKMOOR_EXE:-$root/build/larkmoor}
# The scripts in turn, each with the seed it is written for. The round's script pays for one list
# per aisle, which only the first round has, and random input seldom lets it get that far: a turn
# plays it on a fresh save folder without random input until the payment. The store's script
# reaches the last aisles (sweets, clothes) only in its second game: its turn plays it on a fresh
# save folder without random input until the clothes aisle.
scripts=("$root/tests/e2e/round.txt" "$root/tests/e2e/stations.txt" "$root/tests/e2e/store.txt"
  "$root/tests/e2e/round.txt")
seeds=(11 7 1 11)
calm_until=("" "" aisle_clothes payment)
folders=(data data fresh fresh)
[ -x "$exe" ] || { echo "soak: no game at $exe (build it first)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/larkmoor-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The studio's own ads stay off, as in the tests: the one shown over the title menu would keep the
# scripts from getting anywhere.
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy LARKMOOR_HOUSE_ADS=off

# A script with its checks and screenshots left out (the random play changes what happens), a
# burst of random input after some of the waits that let a scene settle, and the consent tap only on
# the first start. Random points keep off the outer tenth of the screen, where the way-home
# buttons sit, so that most bursts stay in their scene.
make_script() {
  local base=$1 calm_until=$2 consent=$3 cycles=$4 burst_seed=$5
  awk -v consent="$consent" -v cycles="$cycles" -v seed="$burst_seed" -v calm_until="$calm_until" '
    function rx() { return int(128 + rand() * 1024) }
    function ry() { return int(72 + rand() * 576) }
    function burst(   n, i, k) {
      n = 1 + int(rand() * 6)
      for (i = 0; i < n; i++) {
        k = rand()
        if (k < 0.4) print "tap " rx() "," ry()
        else if (k < 0.75) printf "drag %d,%d %d,%d %.2f\n", rx(), ry(), rx(), ry(), 0.05 + rand() * 0.5
        else if (k < 0.9) printf "press %d,%d %.2f\n", rx(), ry(), 0.1 + rand() * 1.5
        else print "key " keys[1 + int(rand() * nkeys)]
        printf "wait %.2f\n", rand() * 0.3
      }
    }
    BEGIN { srand(seed); nkeys = split("Space Return Left Right Up Down Backspace Tab A S 1 2", keys, " ") }
    /^[ \t]*(#|$)/ { next }
    /^expect-scene/ { lines[++count] = $0; next }
    /^(expect-|screenshot)/ { next }
    /PrivacyPolicyManager/ { if (consent == "yes") lines[++count] = $0; next }
    { lines[++count] = $0 }
    END {
      calm = calm_until != ""
      for (c = 0; c < cycles; c++)
        for (i = 1; i <= count; i++) {
          if (lines[i] ~ /^expect-scene/) {
            if (calm && lines[i] == "expect-scene " calm_until) calm = 0
            continue
          }
          print lines[i]
          if (lines[i] !~ /^wait/ || calm) continue
          # Often while a scene is played, seldom between the taps that find the way to it.
          if (lines[i - 1] ~ /^(drag|press)/ && rand() < 0.5) burst()
          else if (lines[i - 1] ~ /^tap/ && rand() < 0.2) burst()
        }
      print "wait 1"
    }' "$base"
}

# The peak memory (VmHWM, kB) of the game running as pid; nothing while pid is still the shell
# that starts it.
peak_of() {
  [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$(basename "$exe" | cut -c1-15)" ] || return 0
  awk '/^VmHWM/ { print $2 }' "/proc/$1/status" 2>/dev/null || true
}

left=$frames
runs=0 restarts=0 crashes=0
first_peak="" last_peak="" high_peak=0
: >"$work/errors.txt"
: >"$work/scenes.txt"
while [ "$left" -gt 0 ]; do
  runs=$((runs + 1))
  turn=$(((runs - 1) % ${#scripts[@]}))
  base=${scripts[$turn]} data=${folders[$turn]}
  [ "$data" = fresh ] && rm -rf "$work/fresh"
  consent=yes
  [ -f "$work/$data/privacypolicy.txt" ] && consent=no
  # A run seldom outlives its first pass of the script, and a script file has a size limit.
  cycles=$((left / 2000 + 2))
  [ "$cycles" -gt 20 ] && cycles=20
  make_script "$base" "${calm_until[$turn]}" "$consent" "$cycles" $((seed * 1000 + runs)) >"$work/soak.txt"
  rm -f "$work/trace.jsonl"
  # The scripts are written for the lists these seeds draw, as the e2e runs play them.
  (cd "$work" && exec env LARKMOOR_RANDOM_SEED="${seeds[$turn]}" "$exe" --headless --frames "$left" --script soak.txt --data-dir "$data" \
    --trace trace.jsonl >"$work/out.txt" 2>&1) &
  pid=$!
  started="" peak="" early=""
  while kill -0 "$pid" 2>/dev/null; do
    sample=$(peak_of "$pid")
    if [ -n "$sample" ]; then
      peak=$sample
      [ -z "$started" ] && started=$SECONDS
      # A second in: the first scenes have loaded.
      [ -z "$early" ] && [ $((SECONDS - started)) -ge 1 ] && early=$peak
    fi
    sleep 0.02
  done
  code=0
  wait "$pid" || code=$?
  [ -z "$first_peak" ] && first_peak=${early:-$peak}
  last_peak=$peak
  [ "${peak:-0}" -gt "$high_peak" ] && high_peak=$peak
  ran=$(tail -n 1 "$work/trace.jsonl" 2>/dev/null | sed -n 's/^{"frame":\([0-9]*\).*/\1/p' || true)
  ran=${ran:-0}
  # The trace's last record may be a little before the last frame.
  grep -q "did not finish within $left frames" "$work/out.txt" && ran=$left
  grep '"level":"error"' "$work/trace.jsonl" >>"$work/errors.txt" 2>/dev/null || true
  sed -n 's/.*"type":"scene".*"name":"\([^"]*\)".*/\1/p' "$work/trace.jsonl" >>"$work/scenes.txt" 2>/dev/null || true
  if [ "$code" -ne 0 ] && [ "$code" -ne 1 ]; then
    crashes=$((crashes + 1))
    echo "soak: run $runs ended with code $code after $ran frames:" >&2
    tail -n 20 "$work/out.txt" >&2
  fi
  if [ "$ran" -lt "$left" ]; then
    restarts=$((restarts + 1))
    # A run that cannot get going (nothing to play) would loop forever.
    if [ "$ran" -lt 30 ]; then
      echo "soak: run $runs stopped after $ran frames:" >&2
      tail -n 5 "$work/out.txt" >&2
      crashes=$((crashes + 1))
      break
    fi
  fi
  left=$((left - ran))
done
errors=$(wc -l <"$work/errors.txt")
echo "soak: $frames frames in $runs runs ($restarts restarts), $crashes crashes, $errors error lines"
echo "soak: scenes visited: $(sort "$work/scenes.txt" | uniq -c | awk '{ printf "%s%s %d", sep, $2, $1; sep = ", " }')"
echo "soak: peak memory ${first_peak:-?} kB a second into the first run, ${last_peak:-?} kB at the end of the last, $high_peak kB the highest"
never=$(sed -n 's/.*"scenes": *\[\(.*\)\].*/\1/p' "$root/assets/scenes/build.json" | tr -d '" ' | tr ',' '\n' |
  grep -vxF -f "$work/scenes.txt" | paste -sd' ' || true)
[ -n "$never" ] && echo "soak: scenes never visited: $never"
if [ "$errors" -gt 0 ]; then
  sed -n 's/.*"text":"\([^"]*\)".*/soak: error: \1/p' "$work/errors.txt" | sort | uniq -c | head -20 >&2
fi
[ "$crashes" -eq 0 ] && [ "$errors" -eq 0 ]
