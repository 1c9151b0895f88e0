#!/bin/bash
# Builds the suite, prepares a data directory (the one given, or data/ in
# the project) and starts the main menu program, TAVRO.EXE (PTAVRO.EXE in
# an edition 500 build), in it, in a window.
# Usage: [TAVRO_EDITION=N] scripts/run.sh [--sample] [DATA_DIR]
# TAVRO_EDITION, when set, is the build's edition (the CMake setting).
# --sample also puts the sample records into the data directory (never over
# a database that is there), so that every program can be tried at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" ${TAVRO_EDITION:+-DTAVRO_EDITION="$TAVRO_EDITION"} >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
SAMPLE=()
if [ "${1:-}" = "--sample" ]; then
    SAMPLE=(--sample)
    shift
fi
DATA_DIR=${1:-data}
"$BUILD_DIR/bin/tavro-init" "${SAMPLE[@]}" "$DATA_DIR"
BIN_DIR=$(cd "$BUILD_DIR/bin" && pwd)
MENU=$(sed -n 's/^TAVRO_MENU_NAME:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
cd "$DATA_DIR"
exec "$BIN_DIR/${MENU:-TAVRO.EXE}"
