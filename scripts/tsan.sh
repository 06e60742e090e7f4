#!/usr/bin/env bash
# Builds the core tests (no windows) with ThreadSanitizer into build-tsan and runs the engine's
# tests there, each worker count the engine knows: one (no thread) and several. A data race
# fails the run.
#
# Usage: scripts/tsan.sh [BUILD_DIR] [GTEST_FILTER]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-tsan}"
filter="${2:-JobRunner*:DirectorySync*:DeleteMethods*:Reporting*:WorkPool*:ParallelWalk*:CopyBatch*}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_TSAN=ON \
  -DQUILLMERE_UI=OFF -DQUILLMERE_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
# halt_on_error: the first race ends the run with a failure, not a line lost in the output.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
for workers in 1 4; do
  echo "== QUILLMERE_WORKERS=$workers"
  QUILLMERE_WORKERS=$workers "$build/tests/quillmere_tests" --gtest_filter="$filter" --gtest_brief=1
done
