#!/bin/bash
# Makes the README's screenshots, one per program, in docs/screens/: each
# program is started from the main menu, headless, on a fresh data
# directory with the sample records (tavro-init --sample), on 12-31-2009,
# and the screen is written by the input script's snap.
#   scripts/screenshots.sh           uses (and builds) build/
#   BUILD_DIR=dir scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" >/dev/null
BIN_DIR=$(cd "$BUILD_DIR/bin" && pwd)
OUT_DIR=$(cd docs/screens && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavro-screens-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# shot NAME SCRIPT: the menu run on the sample data with SCRIPT, whose
# "snap" lines write NAME.png.
shot() {
    local name=$1 script=$2
    rm -rf "$WORK/data"
    "$BIN_DIR/tavro-init" --sample "$WORK/data" 2>/dev/null
    printf '%b' "$script" > "$WORK/script"
    (cd "$WORK/data" && env -u TAVRO_MENU_RETURN TAVRO_VIDEO=headless TAVRO_CLOCK=virtual \
        TAVRO_DATE=2009-12-31 TAVRO_INPUT="$WORK/script" TAVRO_SNAP_DIR="$OUT_DIR" \
        TAVRO_BIN="$BIN_DIR" TAVRO_LPT1=/bin/true "$BIN_DIR/TAVRO.EXE") ||
        echo "screenshots: the run for $name ended with status $?" >&2
    if [ -f "$OUT_DIR/$name.png" ]; then
        echo "docs/screens/$name.png"
    else
        echo "screenshots: $name.png was not made" >&2
    fi
}

# The module list: Calendar, Activity Tickler, Sales Forecaster, Product
# Forecaster, Expense Reports, Sales Call Reports.
shot main-menu 'key Down\nkey Down\nkey Enter\nkey Down\nsnap main-menu\nkey Esc\nkey Esc\n'
shot calendar 'key Enter\nkey Enter\nkey e\nsnap calendar\nkey Esc\nkey Esc\nkey Esc\n'
shot phone-dialer 'key Enter\nkey Enter\nkey e\nkey F5\nsnap phone-dialer\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n'
shot activity-tickler 'key Down\nkey Enter\nkey Enter\nkey e\nsnap activity-tickler\nkey Esc\nkey Esc\nkey Esc\n'
shot sales-forecaster 'key Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey Enter\nsnap sales-forecaster\nkey Esc\nkey Esc\nkey Esc\n'
shot product-forecaster 'key Down\nkey Down\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey a\nsnap product-forecaster\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n'
shot expense-reports 'key Up\nkey Up\nkey Enter\nkey Down\nkey Enter\nkey e\nsnap expense-reports\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n'
shot sales-call-reports 'key Up\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey a\nsnap sales-call-reports\nkey Esc\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n'
