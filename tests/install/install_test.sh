#!/bin/bash
# cmake --install of the build into a prefix and into a DESTDIR: the files
# land where a Linux system expects them, the launcher prepares the
# person's data directory ($XDG_DATA_HOME/tavro, else ~/.local/share/tavro)
# and starts the installed main menu, which starts the installed modules.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
CMAKE=$1
BUILD=$2
# The main menu, calendar and tickler names of the build's edition.
cached() {
    sed -n "s/^$1:INTERNAL=//p" "$BUILD/CMakeCache.txt"
}
MENU=$(cached TAVRO_MENU_NAME)
CALENDAR=$(cached TAVRO_CALENDAR_NAME)
TICKLER=$(cached TAVRO_TICKLER_NAME)
[ -n "$MENU" ] && [ -n "$CALENDAR" ] && [ -n "$TICKLER" ] || { echo "no program names in $BUILD/CMakeCache.txt" >&2; exit 1; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/tavro-install-XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expect_file() {
    [ -f "$1" ] || fail "$1 is missing"
}

expect_executable() {
    [ -x "$1" ] && [ -f "$1" ] || fail "$1 is missing or not executable"
}

# Runs the launcher headless with an input script; the rest of the
# arguments go to the launcher. Leaves its status in $status.
run_launcher() {
    local launcher=$1 script=$2
    shift 2
    printf '%b' "$script" > "$WORK/script"
    status=0
    env -u TAVRO_BIN -u XDG_DATA_HOME HOME="$WORK/home" ${XDG:+XDG_DATA_HOME="$XDG"} \
        TAVRO_VIDEO=headless TAVRO_CLOCK=virtual TAVRO_DATE=2009-12-31 \
        TAVRO_INPUT="$WORK/script" TAVRO_TRACE="$WORK/trace" TAVRO_LPT1=/bin/true \
        "$launcher" "$@" > "$WORK/output" 2>&1 || status=$?
}

# 1. Into a prefix.
PREFIX="$WORK/prefix"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" > /dev/null
for tool in tavro tavro-init tdbtool; do
    expect_executable "$PREFIX/bin/$tool"
done
for program in "$BUILD"/bin/*TAVRO*.EXE; do
    expect_executable "$PREFIX/libexec/tavro/$(basename "$program")"
done
# TAVRO.EXE in every edition: the modules with the sales names hand back to it.
for program in TAVRO.EXE "$MENU" TAVRO5.EXE TAVRO6.EXE TAVRO7.EXE TAVRO8.EXE "$CALENDAR" "$TICKLER"; do
    expect_executable "$PREFIX/libexec/tavro/$program"
done
for font in HLV13 HLV16 HLV20 SSM15 BIT5X8 BIT5X7; do
    expect_file "$PREFIX/share/tavro/fonts/$font.GFT"
done
desktop="$PREFIX/share/applications/tavro.desktop"
expect_file "$desktop"
for line in "[Desktop Entry]" "Type=Application" "Exec=tavro" "Icon=tavro" "Terminal=false"; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry has no line $line"
done
expect_file "$PREFIX/share/icons/hicolor/scalable/apps/tavro.svg"
grep -q "<svg" "$PREFIX/share/icons/hicolor/scalable/apps/tavro.svg" || fail "the icon is no SVG"

# 2. First use: ~/.local/share/tavro is made and prepared, Esc leaves.
mkdir -p "$WORK/home"
XDG=
run_launcher "$PREFIX/bin/tavro" 'key Esc\n'
[ "$status" = 0 ] || fail "the launcher's first run ended with $status: $(cat "$WORK/output")"
for file in HLV13.GFT BIT5X7.GFT TAVPARAM.TDB MONTHS.TDB; do
    expect_file "$WORK/home/.local/share/tavro/$file"
done
grep -q 'text HLV20 320 7 15 "TAVRO Organizer"' "$WORK/trace" || fail "the main menu was not drawn"

# 3. $XDG_DATA_HOME with --sample: the installed calendar shows today's
#    sample day and hands back to the installed menu.
XDG="$WORK/xdg"
rm -f "$WORK/trace"
run_launcher "$PREFIX/bin/tavro" 'key Enter\nkey Enter\nkey e\nkey Esc\nkey Esc\nkey Esc\n' --sample
[ "$status" = 0 ] || fail "the sample run ended with $status: $(cat "$WORK/output")"
expect_file "$WORK/xdg/tavro/CUSTOMER.TDB"
[ ! -e "$WORK/home/.local/share/tavro/CUSTOMER.TDB" ] || fail "the sample went into ~/.local/share"
grep -q "^start $CALENDAR $CALENDAR $CALENDAR 0 15 1 " "$WORK/trace" || fail "the calendar was not started"
grep -q '"Year-end forecast review"' "$WORK/trace" || fail "the calendar did not show the sample day"
grep -q "^start $MENU 0 $MENU 10 7 " "$WORK/trace" || fail "the calendar did not hand back"
grep -q 'start failed' "$WORK/trace" && fail "a start failed: $(grep 'start failed' "$WORK/trace")"

# 4. A data directory given, and wrong command lines.
XDG=
run_launcher "$PREFIX/bin/tavro" 'key Esc\n' "$WORK/mine"
[ "$status" = 0 ] || fail "the run on a given directory ended with $status"
expect_file "$WORK/mine/TAVPARAM.TDB"
run_launcher "$PREFIX/bin/tavro" '' --bogus
[ "$status" = 2 ] || fail "an unknown option gave $status, not 2"
run_launcher "$PREFIX/bin/tavro" '' one two
[ "$status" = 2 ] || fail "two directories gave $status, not 2"

# 5. Into a DESTDIR with the prefix /usr: the staged tree runs where it is.
DEST="$WORK/dest"
DESTDIR="$DEST" "$CMAKE" --install "$BUILD" --prefix /usr > /dev/null
expect_executable "$DEST/usr/bin/tavro"
expect_executable "$DEST/usr/libexec/tavro/$CALENDAR"
expect_executable "$DEST/usr/libexec/tavro/TAVRO.EXE"
expect_file "$DEST/usr/share/tavro/fonts/HLV13.GFT"
expect_file "$DEST/usr/share/applications/tavro.desktop"
rm -f "$WORK/trace"
run_launcher "$DEST/usr/bin/tavro" 'key Enter\nkey Enter\nkey e\nkey Esc\nkey Esc\nkey Esc\n' --sample "$WORK/staged"
[ "$status" = 0 ] || fail "the staged run ended with $status: $(cat "$WORK/output")"
grep -q '"Year-end forecast review"' "$WORK/trace" || fail "the staged calendar did not show the sample day"
cmp -s "$DEST/usr/share/tavro/fonts/HLV13.GFT" "$WORK/staged/HLV13.GFT" || fail "the staged fonts were not copied"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "install test passed"
