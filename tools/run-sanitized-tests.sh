#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (its own folder, through ccache like tools/build.sh; no benchmarks) and runs the
# whole suite there. Any sanitizer report fails the test it happens in; a sanitized game that
# reports one exits with 86, which the soak counts as a crash. Leaks are checked; the only ones
# let through are those listed in tools/lsan-suppressions.txt (inside system libraries, not ours).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Room for the plain, sanitized and fuzz builds of a few clones at once.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The build lists the tests by running the test programs, so the options hold from here on.
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# In a window the software renderer draws into the X server's own framebuffer here rather than a
# GL texture: the GL driver SDL would load for that texture is unloaded before the leak check,
# and what it still held then is reported as leaked with no module to name it by.
export SDL_FRAMEBUFFER_ACCELERATION=0
export ASAN_OPTIONS="detect_leaks=1:exitcode=86:strict_init_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=86"
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0"
# -O1 with line tables: half the compile time of -O2 -g, and stacks still name file and line.
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKMOOR_BENCH=OFF "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# Sanitized compiles take about 1.5 GiB each.
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ { print int($2 / 1572864) }' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "${mem_jobs:-0}" -lt 1 ] && mem_jobs=1
[ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
cmake --build build-asan -j "${LARKMOOR_BUILD_JOBS:-$jobs}"

ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 900
