#!/usr/bin/env bash
# Installs what is needed, builds everything and runs all tests.
# With --sanitize (or UCTEKA_SANITIZE=1) the same suite is built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $BUILD_DIR) and run there; any report fails
# its test (options in scripts/sanitizers/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=${UCTEKA_SANITIZE:-0}
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
  esac
done
"$root/scripts/install-deps.sh"
timeout=300
if [ "$sanitize" = 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
  # Only what the tests run: no benchmarks, no gallery.
  # Unoptimised: it builds in a third of the time, and the reports' stacks keep every frame.
  export BUILD_TYPE=${BUILD_TYPE:-Debug}
  export CMAKE_OPTIONS="-DUCTEKA_SANITIZE=ON -DUCTEKA_BENCH=OFF -DUCTEKA_GALLERY=OFF"
  timeout=900
fi
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout "$timeout"
