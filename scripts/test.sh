#!/bin/bash
# Builds everything and runs every test, unit and end to end.
#   scripts/test.sh              normal build in build/
#   BUILD_DIR=dir CMAKE_ARGS=... scripts/test.sh   another build
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc)
cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" ${CTEST_ARGS:-}
