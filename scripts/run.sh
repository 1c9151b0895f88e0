#!/bin/bash
# Builds the suite and runs it on a data directory it prepares.
# Until the main menu program exists this only builds; it says so.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
if [ -x "$BUILD_DIR/bin/TAVRO.EXE" ]; then
  DATA_DIR=${DATA_DIR:-data}
  mkdir -p "$DATA_DIR"
  cp -n "$BUILD_DIR"/fonts/*.GFT "$DATA_DIR"/ 2>/dev/null || true
  if [ -x "$BUILD_DIR/bin/tavro-init" ]; then
    "$BUILD_DIR/bin/tavro-init" "$DATA_DIR"
  fi
  cd "$DATA_DIR"
  exec "../$BUILD_DIR/bin/TAVRO.EXE" "$@"
fi
echo "Built in $BUILD_DIR/bin. The main menu program (TAVRO.EXE) is not built yet, so there is nothing to run."
if [ -x "$BUILD_DIR/bin/platform-demo" ]; then
  echo "To look at the platform layer in a window: (cd $BUILD_DIR/fonts && ../bin/platform-demo)"
fi
