#!/usr/bin/env bash
# Configures and builds Nuvik into build/ (or the folder given as NUVIK_BUILD_DIR).
# Extra arguments go to CMake, e.g. -DNUVIK_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${NUVIK_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NUVIK_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build"
