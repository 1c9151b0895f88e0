#!/bin/bash
# Resident memory of each program of the suite in its window, over the
# sample data (tavro-init --sample): on a display of its own (Xvfb 1280 x
# 1024, 24-bit, no window manager) each program is started as the main
# menu program would start it, left on its first screen for SECONDS
# seconds (3 unless given), and its VmRSS and VmHWM read from
# /proc/PID/status; then it is ended. Not a test: a measurement.
# Usage: bench/window_memory.sh BUILD_DIR [SECONDS]
set -euo pipefail
BIN=$(cd "${1:?usage: window_memory.sh BUILD_DIR [SECONDS]}/bin" && pwd)
seconds=${2:-3}
. "$(dirname "$0")/x_display.sh"

"$BIN/tavro-init" --sample "$work/data" >/dev/null 2>&1
calendar=TAVRO9.EXE; tickler=TAVRO10.EXE; menu=TAVRO.EXE
[ -x "$BIN/PTAVRO3.EXE" ] && calendar=PTAVRO3.EXE && tickler=PTAVRO4.EXE && menu=PTAVRO.EXE

# One program: its argument vector; prints its memory.
measure() {
  local program=$1
  shift
  (cd "$work/data" && TAVRO_VIDEO=window TAVRO_DATE=2009-12-31 exec -a "$1" "$BIN/$program" "${@:2}") \
    >"$work/out" 2>&1 &
  program_pid=$!
  sleep "$seconds"
  if [ -r "/proc/$program_pid/status" ]; then
    local rss hwm
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$program_pid/status")
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$program_pid/status")
    printf '  %-12s resident %6s kB, peak %6s kB\n' "$program" "$rss" "$hwm"
  else
    printf '  %-12s ended before it was measured\n' "$program"
  fi
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

echo "resident memory in a 960 x 720 window, sample data, after $seconds s:"
measure "$menu" "$menu"
measure TAVRO5.EXE TAVRO5.EXE 0 15 1 2 1 0 0 "Acme Tools" 1 2
measure TAVRO6.EXE TAVRO6.EXE 0 15 3 2 1 0 0 "" 1 2
measure TAVRO7.EXE TAVRO7.EXE TAVRO7.EXE 0 15 1 0 $'ACME\x1fSUPPLY' 1 2
measure TAVRO8.EXE TAVRO8.EXE TAVRO8.EXE 0 20 1 0 2
measure "$calendar" "$calendar" "$calendar" 0 15 1 1 0 0 2
measure "$tickler" "$tickler" "$tickler" 1 15 0 1 0 0 2
