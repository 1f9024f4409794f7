#!/bin/bash
# Builds the fuzz target with clang and runs it in parallel jobs.
#
#   platform/db/fuzz/run.sh [SECONDS] [JOBS] [WORKDIR]
#
# WORKDIR (default /tmp/dbf-fuzz-run) gets seeds/, corpus/ and crashes/. Findings already
# reported can be set aside so the run explores past them:
#   DBF_FUZZ_IGNORE=memo-growth,foreign-bytes    checks of the target, by their [id]
#   UBSAN_OPTIONS=suppressions=FILE               undefined behaviour, e.g. "float-cast-overflow:value.cpp"
# One input again:  build-fuzz/platform/db/fuzz/dbf_fuzz FILE   (DBF_FUZZ_VERBOSE=1 shows expected
# errors; ASAN_OPTIONS=fast_unwind_on_malloc=0 gives full stacks of allocations made inside Qt)
set -euo pipefail

seconds=${1:-600}
jobs=${2:-8}
work=${3:-/tmp/dbf-fuzz-run}
src=$(cd "$(dirname "$0")/../../.." && pwd)
build=${BUILD_DIR:-$src/../build-fuzz}

CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DUCTEKA_FUZZ=ON -DUCTEKA_BENCH=OFF >/dev/null
ninja -C "$build" dbf_fuzz
bin=$build/platform/db/fuzz/dbf_fuzz

mkdir -p "$work/seeds" "$work/corpus" "$work/crashes"
"$bin" --make-seeds "$work/seeds"
cd "$work"
"$bin" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_len=65536 -timeout=10 -rss_limit_mb=4096 -max_total_time="$seconds" \
    -artifact_prefix=crashes/ corpus seeds || true
echo "findings: $(ls crashes | wc -l) files in $work/crashes"
