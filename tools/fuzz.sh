#!/usr/bin/env bash
# Fuzzing: tools/fuzz.sh [seconds]
#
# Builds the fuzz targets (fuzz/) with clang and libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, then runs each target for the given seconds (60 by
# default) on its corpus in build-fuzz/corpus/<target>, which starts from the real assets: the
# scenes, the object templates, the save files as the game writes them and the scripts of the
# e2e runs. The corpora grow from run to run. An input that crashes a target is written to
# build-fuzz/findings/<target>/; the script then exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
# clang 15 or newer: the game's log lines need std::source_location.
cxx=""
for c in clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15; do
  command -v "$c" >/dev/null 2>&1 || continue
  if [ "$("$c" -dumpversion | cut -d. -f1)" -ge 15 ]; then cxx=$c; break; fi
done
[ -n "$cxx" ] || { echo "fuzz: needs clang 15 or newer with libFuzzer (apt-get install clang-16 libclang-rt-16-dev)" >&2; exit 2; }
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Room for the plain, sanitized and fuzz builds of a few clones at once.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
targets=(scene template save script)
CXX=$cxx cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKMOOR_FUZZ=ON \
  -DBUILD_TESTING=OFF -DLARKMOOR_BENCH=OFF "${launcher[@]}" >/dev/null
if ! cmake --build build-fuzz -j "${LARKMOOR_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}" \
  >build-fuzz/build.log 2>&1; then
  tail -n 40 build-fuzz/build.log >&2
  echo "fuzz: the build failed (build-fuzz/build.log)" >&2
  exit 2
fi

seed() {
  local target=$1 dir=$2
  case $target in
    scene) cp "$root"/assets/scenes/*.json "$dir"/ ;;
    template) find "$root/assets/resources" -name '*.json' -exec cp --backup=numbered {} "$dir"/ \; ;;
    save) cp "$root"/fuzz/seeds/save/* "$dir"/ ;;
    script) cp "$root"/tests/e2e/*.txt "$dir"/ ;;
  esac
}

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
found=()
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  [ -n "$(ls -A "$corpus")" ] || seed "$target" "$corpus"
  dict=(-dict=fuzz/json.dict)
  [ "$target" = script ] && dict=(-dict=fuzz/script.dict)
  echo "fuzz: $target for $seconds s"
  if ! build-fuzz/fuzz/fuzz_"$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 >build-fuzz/fuzz-"$target".log 2>&1; then
    found+=("$target")
    echo "fuzz: $target found a problem; the input is in $findings/, the log in build-fuzz/fuzz-$target.log" >&2
    grep -m 5 -E "ERROR|runtime error|SUMMARY|Test unit written" build-fuzz/fuzz-"$target".log >&2 || true
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+ *DONE" build-fuzz/fuzz-"$target".log | tail -2 || true
done
[ ${#found[@]} -eq 0 ] || { echo "fuzz: problems in ${found[*]}" >&2; exit 1; }
echo "fuzz: nothing found"
