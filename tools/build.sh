#!/usr/bin/env bash
# Configures and builds everything into build/. Compiles through ccache when it is installed; its
# cache lives outside the clone (~/.cache/ccache), so a fresh clone rebuilds from it quickly.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # Room for the plain, sanitized and fuzz builds of a few clones at once.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
# One compile job per core, but no more than the free memory holds (about 1 GiB a job), so
# several builds at once on one machine slow down instead of being killed.
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "${mem_jobs:-0}" -lt 1 ] && mem_jobs=1
[ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
cmake --build build -j "${LARKMOOR_BUILD_JOBS:-$jobs}"
