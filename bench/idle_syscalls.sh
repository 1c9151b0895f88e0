#!/bin/bash
# The system calls of a program waiting idle in its window: the main menu
# program in a fresh data directory on a display of its own (Xvfb, no
# window manager), left alone for a second, then counted by strace -c for
# SECONDS seconds (5 unless given). Prints the calls a second (recvmsg,
# poll, the wake-ups) and strace's table. Not a test: a measurement.
# Usage: bench/idle_syscalls.sh BUILD_DIR [SECONDS]
set -euo pipefail
BIN=$(cd "${1:?usage: idle_syscalls.sh BUILD_DIR [SECONDS]}/bin" && pwd)
seconds=${2:-5}
. "$(dirname "$0")/x_display.sh"

"$BIN/tavro-init" "$work/data" >/dev/null
menu=TAVRO.EXE
[ -x "$BIN/PTAVRO.EXE" ] && menu=PTAVRO.EXE
(cd "$work/data" && TAVRO_VIDEO=window exec "$BIN/$menu") >"$work/out" 2>&1 &
program_pid=$!
sleep 2
strace -c -f -p "$program_pid" -o "$work/strace" &
strace_pid=$!
sleep "$seconds"
kill -INT "$strace_pid"
wait "$strace_pid" 2>/dev/null || true
per_second() {
  local calls
  calls=$(awk -v name="$1" '$NF == name { print ($4 ~ /^[0-9]+$/) ? $4 : $3 }' "$work/strace")
  echo $(((${calls:-0} + seconds / 2) / seconds))
}
echo "idle $menu in its window, $seconds s:"
echo "  recvmsg a second: $(per_second recvmsg)"
echo "  poll a second: $(per_second poll)"
echo "  clock_nanosleep a second: $(per_second clock_nanosleep)"
cat "$work/strace"
