#!/usr/bin/env bash
# Configures (once) and builds the tree into build/ (or $BUILD_DIR). CMAKE_OPTIONS, when set,
# are given to CMake (also on a folder configured before).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ] || [ -n "${CMAKE_OPTIONS:-}" ]; then
  # shellcheck disable=SC2086  # the options are words
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_OPTIONS:-}
fi
cmake --build "$build" --parallel "$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
