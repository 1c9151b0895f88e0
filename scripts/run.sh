#!/bin/bash
# Builds the suite, prepares a data directory (the one given, or data/ in
# the project) and starts the main menu program, TAVRO.EXE, in it, in a
# window. Usage: scripts/run.sh [DATA_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
DATA_DIR=${1:-data}
"$BUILD_DIR/bin/tavro-init" "$DATA_DIR"
BIN_DIR=$(cd "$BUILD_DIR/bin" && pwd)
cd "$DATA_DIR"
exec "$BIN_DIR/TAVRO.EXE"
