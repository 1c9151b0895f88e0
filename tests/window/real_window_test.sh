#!/bin/bash
# The suite in a real X window (Xvfb, no window manager), driven by xdotool
# as a person would: the main menu program opens the calendar, a line is
# typed and saved with a click on the F2 key cap, the calendar is opened
# again (its edit-existing question answered by a click), a second line
# is typed and the "Save or Exit" question is answered by a click on its
# button; the window's close button then asks the
# calendar to leave as Esc does, and two closes end the main menu program.
# Checks the day in CALENDAR.TDB, the window titles, that the person's
# pointer is never moved, that nothing is said about sound, and the peak
# memory of every program in its window (under 16 MB). Then the main menu
# program and the calendar run full screen on a 1280 x 1024 and on a
# 1920 x 1080 display: the window covers the display, the picture is the
# screen sharply scaled with black bars, and every program stays under
# 16 MB there too. Prints the idle wake-ups a second and the peaks it
# measured. Then the pointer is drawn on the date-selection menus and the
# call report's Select Report Menu as soon as they open. Then, without a
# window manager and under evilwm, the window
# moved and resized in the main menu opens the calendar where, and as
# large as, it was (a click on a day line lands on that line), comes back
# so to the menu, and so again when the suite is started anew; and the
# phone dialer on a line with nothing on it (a pseudo-terminal that never
# answers) says "No Modem Answered" within seconds and keeps it until a
# key, and a key typed while it dials stops it at once. Last, a line typed
# on a calendar day goes on where it stood after the help viewer opened
# by a click on its key cap, and is saved whole.
# Usage: tests/window/real_window_test.sh BUILD_DIR
set -euo pipefail
BIN=$(cd "${1:?usage: real_window_test.sh BUILD_DIR}/bin" && pwd)
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
sampler_pid=""
wm_pid=""
line_pid=""
trace="$work/trace"
hwm="$work/hwm"
finish() {
  [ -n "$line_pid" ] && kill "$line_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$sampler_pid" ] && kill "$sampler_pid" 2>/dev/null || true
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "real window test: $*" >&2
  cp "$trace" "${TMPDIR:-/tmp}/real_window_test.trace" 2>/dev/null || true
  if [ -f "$trace" ]; then
    echo "--- last trace lines" >&2
    tail -n 15 "$trace" >&2
  fi
  exit 1
}

# A display of its own, of the size given (WIDTHxHEIGHT); the one before
# it, if any, is ended first.
start_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start ($1)"
}

# Starts the main menu program, its trace in $trace, and samples its peak
# memory into $hwm: each program replaces the one before it in the same
# process, so the high-water mark is read often and the largest kept.
start_program() {
  TAVRO_TRACE="$trace" "$BIN/TAVRO.EXE" >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
  (
    while [ -r "/proc/$program_pid/status" ]; do
      awk -v exe="$(readlink "/proc/$program_pid/exe" 2>/dev/null)" '/^VmHWM/ {print $2, exe}' "/proc/$program_pid/status" 2>/dev/null >>"$hwm" || true
      sleep 0.05
    done
  ) &
  sampler_pid=$!
}

# Waits (at most 20 s) for the program to end by itself; fails unless it
# ends with status 0.
wait_program_end() {
  for _ in $(seq 400); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the main menu program did not end"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the main menu program ended with status $status"
  wait "$sampler_pid" 2>/dev/null || true
  sampler_pid=""
}

# The peak of each program sampled into $hwm, said and checked: under 16 MB.
check_peaks() {
  local label=$1 exe peak
  for exe in TAVRO.EXE TAVRO9.EXE; do
    peak=$(awk -v exe="$exe" '{n = split($2, p, "/"); if (p[n] == exe) print $1}' "$hwm" | sort -n | tail -n 1)
    [ -n "$peak" ] || fail "no peak memory was read of $exe ($label)"
    echo "peak memory of $exe in its window ($label): $peak kB"
    [ "$peak" -lt 16384 ] || fail "peak memory of $exe ($label) $peak kB is not under 16 MB"
  done
}

# What a window shows: the bars black, most of the picture exact screen
# colours, the main menu's title bar (screen point 320,4) blue. Read again
# for up to 10 s, as the window is drawn a moment after the trace says so.
check_picture() {
  local id=$1 label=$2 shown bars exact title wrong=""
  for _ in $(seq 40); do
    shown=$("$BIN/x_window_picture" "$id" 320 4) || fail "the window cannot be read ($label)"
    bars=$(awk '$1 == "bars" {print $2}' <<<"$shown")
    exact=$(awk '$1 == "exact" {print $2}' <<<"$shown")
    title=$(awk '$1 == "at" {print $4}' <<<"$shown")
    if [ "$bars" != 0 ]; then
      wrong="$bars pixels of the bars beside the picture are not black"
    elif [ "$exact" -lt 80 ]; then
      wrong="only $exact% of the picture is in exact screen colours"
    elif [ "$title" != 0000AA ]; then
      wrong="the title bar shows $title, not blue 0000AA"
    else
      return 0
    fi
    sleep 0.25
  done
  fail "$wrong ($label)"
}

start_display 1280x1024
"$BIN/tavro-init" "$work/data" >/dev/null
cd "$work/data"
unset TAVRO_VIDEO TAVRO_INPUT TAVRO_CLOCK TAVRO_FULLSCREEN TAVRO_RENDERER
export TAVRO_BIN="$BIN" TAVRO_DATE=2009-12-31
start_program

count() { grep -c -F -- "$1" "$trace" 2>/dev/null || true; }
# Waits until the trace holds a line with TEXT at least N times.
wait_trace() {
  local text=$1 times=${2:-1}
  for _ in $(seq 200); do
    [ "$(count "$text")" -ge "$times" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for: $text"
    sleep 0.05
  done
  fail "not in the trace ($times times): $text"
}
# The window of a program, by its title.
window_of() {
  local title="Tavro organizer - $1" id=""
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  fail "no window titled \"$title\""
}
# Window point of a screen point (640 x 350 shown in 4:3 in the window).
to_window() {
  local id=$1 x=$2 y=$3 w h aw ah ax ay
  eval "$(xdotool getwindowgeometry --shell "$id")"
  w=$WIDTH
  h=$HEIGHT
  if [ $((w * 3)) -gt $((h * 4)) ]; then ah=$h; aw=$((h * 4 / 3)); else aw=$w; ah=$((w * 3 / 4)); fi
  ax=$(((w - aw) / 2))
  ay=$(((h - ah) / 2))
  echo "$((ax + (2 * x + 1) * aw / 1280)) $((ay + (2 * y + 1) * ah / 700))"
}
# Moves the person's pointer to a screen point of the window, and waits
# until the program has seen it move (a move made while the window is
# still being mapped can be lost: it is made again, one pixel aside).
point_at() {
  local id=$1 x=$2 y=$3 moves wx wy
  moves=$(count "mouse move")
  read -r wx wy <<<"$(to_window "$id" "$x" "$y")"
  for try in 0 1 2 3 4 5 6 7 8 9; do
    xdotool mousemove --window "$id" $((wx + try % 2)) "$wy"
    for _ in $(seq 20); do
      [ "$(count "mouse move")" -gt "$moves" ] && return 0
      sleep 0.05
    done
  done
  fail "the program never saw the pointer move to $x,$y"
}
# A click as fast as xdotool makes it: press and release back to back.
click() {
  point_at "$1" "$2" "$3"
  sleep 0.2
  xdotool click 1
}
keys() { xdotool key --delay 60 "$@"; }
pointer() { xdotool getmouselocation | cut -d' ' -f1,2; }

menu=$(window_of TAVRO.EXE)
wait_trace '"Today'"'"'s calendar"'
check_picture "$menu" "960 x 720"
point_at "$menu" 3 3
xdotool windowfocus "$menu" 2>/dev/null || true
sleep 1.5
# Idle wake-ups of the waiting menu, measured (not a pass mark).
before=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$program_pid/status")
sleep 3
after=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$program_pid/status")
echo "idle wake-ups of the main menu program: $(((after - before) / 3)) a second"

keys Return Return
wait_trace "start TAVRO9.EXE" 1
calendar=$(window_of TAVRO9.EXE)
xdotool windowfocus "$calendar" 2>/dev/null || true
wait_trace "December 31, 2009" 1
sleep 0.3
xdotool type --delay 60 Lunch
wait_trace "key 104 h" 1
click "$calendar" 175 316
wait_trace "mouse release left" 1
wait_trace "start TAVRO.EXE 0 TAVRO.EXE" 1
where=$(pointer)

menu=$(window_of TAVRO.EXE)
xdotool windowfocus "$menu" 2>/dev/null || true
sleep 0.3
# The menu is back on the calendar's entries, the one used marked.
keys Return
wait_trace "start TAVRO9.EXE" 2
calendar=$(window_of TAVRO9.EXE)
xdotool windowfocus "$calendar" 2>/dev/null || true
# The day holds a schedule now: the edit-existing question, "Edit" by a click.
wait_trace '"Existing "' 1
sleep 0.3
[ "$(pointer)" = "$where" ] || fail "the pointer was moved: $where, then $(pointer)"
click "$calendar" 270 193
wait_trace "December 31, 2009" 2
sleep 0.3
keys Down
xdotool type --delay 60 Tea
wait_trace '"Tea"' 1
keys F7
wait_trace '"(Exit Does Not Save Input)"' 1
sleep 0.3
click "$calendar" 270 193
wait_trace "December 30, 2009" 1

# The close button: the calendar leaves as on Esc (nothing is left unsaved).
sleep 0.3
"$BIN/x_close_window" "$calendar"
wait_trace "start TAVRO.EXE 0 TAVRO.EXE" 2
menu=$(window_of TAVRO.EXE)
sleep 0.5
# The menu's first close goes back to its module list (its Esc); the
# second, with nothing typed in between, ends it.
"$BIN/x_close_window" "$menu"
wait_trace "key 27 Esc" 1
sleep 0.3
"$BIN/x_close_window" "$menu"
wait_program_end

stored=$(tr -c '[:print:]' ' ' <CALENDAR.TDB)
case "$stored" in *Lunch*) ;; *) fail "CALENDAR.TDB does not hold the line typed first" ;; esac
case "$stored" in *Tea*) ;; *) fail "CALENDAR.TDB does not hold the line saved from the question" ;; esac
if grep -qi 'alsa\|audio\|pulse\|sound' "$work/stderr"; then
  fail "sound complaints on standard error: $(cat "$work/stderr")"
fi
check_peaks "960 x 720"

# Full screen: the window as big as the display, the main menu's picture
# right, the calendar opened from it; its close goes back to the menu,
# whose two closes end it.
full_screen() {
  local size=$1 id geometry
  start_display "$size"
  "$BIN/tavro-init" "$work/data-$size" >/dev/null
  cd "$work/data-$size"
  trace="$work/trace-$size"
  hwm="$work/hwm-$size"
  TAVRO_FULLSCREEN=1 start_program
  id=$(window_of TAVRO.EXE)
  wait_trace '"Today'"'"'s calendar"'
  check_picture "$id" "full screen $size"
  geometry=$(xdotool getwindowgeometry --shell "$id" | awk -F= '$1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2} END {print w "x" h}')
  [ "$geometry" = "$size" ] || fail "the full screen window is $geometry on a $size display"
  xdotool windowfocus "$id" 2>/dev/null || true
  keys Return Return
  wait_trace "start TAVRO9.EXE" 1
  id=$(window_of TAVRO9.EXE)
  wait_trace "December 31, 2009" 1
  # A moment for the sampler to read the calendar's peak.
  sleep 0.5
  geometry=$(xdotool getwindowgeometry --shell "$id" | awk -F= '$1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2} END {print w "x" h}')
  [ "$geometry" = "$size" ] || fail "the calendar's full screen window is $geometry on a $size display"
  "$BIN/x_close_window" "$id"
  leave_menu_after_hand_back
  check_peaks "full screen $size"
}
# After a module's hand-back: the menu's first close goes back to its
# module list, the second ends it.
leave_menu_after_hand_back() {
  local id escapes
  wait_trace "start TAVRO.EXE 0 TAVRO.EXE" 1
  id=$(window_of TAVRO.EXE)
  sleep 0.5
  escapes=$(count "key 27 Esc")
  "$BIN/x_close_window" "$id"
  wait_trace "key 27 Esc" $((escapes + 1))
  sleep 0.3
  "$BIN/x_close_window" "$id"
  wait_program_end
}
full_screen 1280x1024
full_screen 1920x1080

# The pointer on the screens with a key and mouse loop of their own: each
# opened from a fresh main menu program, the pointer is drawn where the
# person moves it before any key is typed (a box of white screen points
# beside the hand's hot spot shows it there and not before). Then Esc
# leaves the screen and the module, and two closes end the menu.
# Arguments: a label, the trace text the screen shows, the menu keys.
pointer_screen() {
  local label=$1 shown=$2 id points=() x=350 y=160 dx dy other
  shift 2
  trace="$work/trace-pointer-$label"
  hwm="$work/hwm-pointer-$label"
  # The person's pointer off the window, so that no window that opens
  # takes it in before the look.
  xdotool mousemove 1270 1010
  start_program
  id=$(window_of TAVRO.EXE)
  wait_trace '"Today'"'"'s calendar"'
  xdotool windowfocus "$id" 2>/dev/null || true
  sleep 0.3
  keys "$@"
  wait_trace "$shown" 1
  id=$(xdotool search --onlyvisible --name "^Tavro organizer - " 2>/dev/null | head -n 1)
  [ -n "$id" ] || fail "no window of the module ($label)"
  xdotool windowfocus "$id" 2>/dev/null || true
  sleep 1
  for dy in $(seq 0 15); do
    for dx in $(seq -5 10); do points+=($((x + dx)) $((y + dy))); done
  done
  # Before the move the box is white: the pointer is parked elsewhere.
  other=$("$BIN/x_window_picture" "$id" "${points[@]}" | awk '$1 == "at" && $4 != "FFFFFF"' | wc -l)
  [ "$other" -eq 0 ] || fail "the screen is not white where the pointer is looked for ($label)"
  point_at "$id" "$x" "$y"
  for _ in $(seq 20); do
    other=$("$BIN/x_window_picture" "$id" "${points[@]}" | awk '$1 == "at" && $4 != "FFFFFF"' | wc -l)
    [ "$other" -gt 0 ] && break
    sleep 0.15
  done
  [ "$other" -gt 0 ] || fail "no pointer is drawn on the $label screen before the first key"
  echo "pointer drawn on the $label screen before the first key"
  keys Escape
  leave_menu_after_hand_back
}
start_display 1280x1024
"$BIN/tavro-init" "$work/data-pointer" >/dev/null
cd "$work/data-pointer"
# A ready printer: the print's start date menu comes without the question.
export TAVRO_LPT1_STATUS=0x90
pointer_screen "calendar chosen date" "Set Calendar Select Date Menu" Return Down Return
pointer_screen "calendar transfer" "Calendar Event Transfer Date Menu" Return Down Down Return
pointer_screen "tickler date" "Activity Tickler Select Date Menu" Down Return Down Return
pointer_screen "expense new report" "date menu" Up Up Return Return
pointer_screen "expense print start date" "Start Date Menu" Up Up Return Down Down Down Return
pointer_screen "call report new report" "Sales Call Report Select Date Menu" Up Return Return B o Return
pointer_screen "call report list" "Sales Call Report Select Report Menu" Up Return Down Return B o Return

# ---- the window's place across programs --------------------------------

# The geometry of a window as "X Y WIDTH HEIGHT".
geometry_of() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "X" {x = $2} $1 == "Y" {y = $2} $1 == "WIDTH" {w = $2} $1 == "HEIGHT" {h = $2} END {print x, y, w, h}'
}
# Waits (at most 5 s) until the window has the geometry given.
wait_geometry() {
  local id=$1 want=$2 label=$3 now=""
  for _ in $(seq 100); do
    now=$(geometry_of "$id")
    [ "$now" = "$want" ] && return 0
    sleep 0.05
  done
  fail "the window of $label is at $now, not at $want"
}

# With the window manager given ("" for none): the main menu's window is
# moved and resized; the calendar opens there, a click on its 3:00 PM line
# types there; the menu comes back there, and a new start of the suite
# opens there too.
window_place() {
  local wm=$1 label=${1:-no window manager} menu calendar want stored before_nuls
  start_display 1280x1024
  if [ -n "$wm" ]; then
    command -v "$wm" >/dev/null || fail "$wm is not installed (scripts/install-deps.sh installs it)"
    "$wm" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    sleep 0.5
  fi
  rm -rf "$work/data-place"
  "$BIN/tavro-init" "$work/data-place" >/dev/null
  cd "$work/data-place"
  trace="$work/trace-place"
  hwm="$work/hwm-place"
  rm -f "$trace"
  start_program
  menu=$(window_of TAVRO.EXE)
  wait_trace '"Today'"'"'s calendar"'
  xdotool windowmove "$menu" 70 90
  xdotool windowsize "$menu" 800 600
  want="70 90 800 600"
  wait_geometry "$menu" "$want" "the main menu ($label)"
  sleep 0.5
  point_at "$menu" 320 200
  xdotool windowfocus "$menu" 2>/dev/null || true
  keys Return Return
  wait_trace "start TAVRO9.EXE" 1
  calendar=$(window_of TAVRO9.EXE)
  wait_geometry "$calendar" "$want" "the calendar ($label)"
  [ -f TAVWIN.CFG ] || fail "no TAVWIN.CFG in the data directory ($label)"
  xdotool windowfocus "$calendar" 2>/dev/null || true
  wait_trace "December 31, 2009" 1
  sleep 0.3
  # The 3:00 PM line (the eleventh) of the smaller window, then the text.
  click "$calendar" 480 163
  wait_trace "mouse release left" 1
  sleep 0.3
  xdotool type --delay 60 Zed
  wait_trace '"Zed"' 1
  keys F2
  wait_trace "start TAVRO.EXE 0 TAVRO.EXE" 1
  menu=$(window_of TAVRO.EXE)
  wait_geometry "$menu" "$want" "the main menu after the calendar ($label)"
  # The line clicked holds the text: ten empty lines of 41 bytes (and the
  # key's and the date's ends) before it.
  stored=$("$BIN/tdbtool" dump CALENDAR.TDB)
  case "$stored" in *Zed*) ;; *) fail "CALENDAR.TDB does not hold the text typed ($label)" ;; esac
  before_nuls=$(sed 's/Zed.*//' <<<"$stored" | grep -o '\\x00' | wc -l)
  [ "$before_nuls" -eq 412 ] || fail "the text went to another line than the one clicked ($before_nuls NULs before it, $label)"
  sleep 0.3
  "$BIN/x_close_window" "$menu"
  wait_trace "key 27 Esc" 1
  sleep 0.3
  "$BIN/x_close_window" "$menu"
  wait_program_end
  # The suite started anew opens where the last window was.
  start_program
  menu=$(window_of TAVRO.EXE)
  wait_geometry "$menu" "$want" "the main menu started again ($label)"
  wait_trace '"Today'"'"'s calendar"' 2
  sleep 0.3
  # At its start the menu is on its module list: one close (Esc) leaves.
  "$BIN/x_close_window" "$menu"
  wait_program_end
  if [ -n "$wm_pid" ]; then
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
  fi
  echo "the window kept its place across programs and runs ($label)"
}
window_place ""
window_place evilwm

# ---- the phone dialer on a line with nothing on it ------------------------

# The ticks the dialer's last stop took and its reason, from the trace.
last_stop() { grep -F "dialer stopped after " "$trace" | tail -n 1 | sed 's/^dialer stopped after //'; }

dialer_silent_line() {
  local calendar slave shown stop ticks
  start_display 1280x1024
  rm -rf "$work/data-dialer"
  "$BIN/tavro-init" --sample "$work/data-dialer" >/dev/null
  cd "$work/data-dialer"
  trace="$work/trace-dialer"
  hwm="$work/hwm-dialer"
  rm -f "$trace"
  # The line lives while its standard input (a pipe held here) is open.
  mkfifo "$work/line-in"
  "$BIN/silent_line" <"$work/line-in" >"$work/line" 2>"$work/line.log" &
  line_pid=$!
  exec 7>"$work/line-in"
  for _ in $(seq 100); do [ -s "$work/line" ] && break; sleep 0.05; done
  slave=$(head -n 1 "$work/line")
  [ -n "$slave" ] || fail "no pseudo-terminal for the dialer"
  TAVRO_COM1="$slave" start_program
  window_of TAVRO.EXE >/dev/null
  wait_trace '"Today'"'"'s calendar"'
  keys Return Return
  wait_trace "start TAVRO9.EXE" 1
  calendar=$(window_of TAVRO9.EXE)
  xdotool windowfocus "$calendar" 2>/dev/null || true
  # The sample day is there: edit it.
  wait_trace '"Existing "' 1
  sleep 0.3
  keys e
  wait_trace "December 31, 2009" 1
  sleep 0.3
  keys F5
  wait_trace 'Select Name Menu' 1
  sleep 0.3
  keys a
  # No area code yet: it is asked at once.
  wait_trace '"Local Area Code"' 1
  sleep 0.3
  xdotool type --delay 60 212
  keys Return
  wait_trace '"Phone Dialer Action Window"' 1
  sleep 0.5
  keys F9
  wait_trace "serial reset $slave" 1
  wait_trace "dialer stopped after " 1
  stop=$(last_stop)
  ticks=${stop%% *}
  echo "the dialer on a silent line: $stop"
  case "$stop" in *"ticks: No Modem Answered") ;; *) fail "the dialer stopped with: $stop" ;; esac
  # Said within five seconds of F9 (18.2 ticks a second).
  [ "$ticks" -lt 91 ] || fail "no modem was said only after $ticks ticks"
  grep -qF '"Type Any Key to "' "$trace" || fail "the dialer's prompt line was not drawn"
  # It stays: two seconds on, the dialer's window is still up.
  shown=$(count '"Phone Dialer Action Window"')
  sleep 2
  [ "$(count "dialer stopped after ")" -eq 1 ] || fail "the dialer went on after no modem answered"
  keys space
  # The key puts it away: the calendar's screen comes back.
  wait_trace "screen slot 2 restored" 1
  # Dialling again, a key a second after F9 stops it at once.
  sleep 0.5
  keys F5
  wait_trace 'Select Name Menu' 2
  sleep 0.3
  keys a
  wait_trace '"Phone Dialer Action Window"' $((shown + 1))
  sleep 0.5
  keys F9
  wait_trace "serial reset $slave" 2
  sleep 1
  keys x
  wait_trace "dialer stopped after " 2
  stop=$(last_stop)
  ticks=${stop%% *}
  echo "the dialer stopped by a key: $stop"
  case "$stop" in *"ticks: Aborted by user") ;; *) fail "a key did not stop the dialling: $stop" ;; esac
  [ "$ticks" -lt 40 ] || fail "the key stopped the dialling only after $ticks ticks"
  wait_trace "screen slot 2 restored" 2
  sleep 0.3
  keys Escape
  wait_trace "start TAVRO.EXE 0 TAVRO.EXE" 1
  local menu
  menu=$(window_of TAVRO.EXE)
  sleep 0.5
  "$BIN/x_close_window" "$menu"
  wait_trace "key 27 Esc" 2
  sleep 0.3
  "$BIN/x_close_window" "$menu"
  wait_program_end
  exec 7>&-
  wait "$line_pid" 2>/dev/null || true
  line_pid=""
}
dialer_silent_line

# ---- typing goes on after an interruption ------------------------------

# Today's calendar day: a line typed in part, the help viewer opened by a
# click on the F10 key cap and left with Esc, the line typed on, Enter,
# and a click on the F2 key cap: the day holds the whole line.
typing_after_help() {
  local id stored
  start_display 1280x1024
  rm -rf "$work/data-typing"
  "$BIN/tavro-init" "$work/data-typing" >/dev/null
  cd "$work/data-typing"
  trace="$work/trace-typing"
  hwm="$work/hwm-typing"
  start_program
  id=$(window_of TAVRO.EXE)
  wait_trace '"Today'"'"'s calendar"'
  point_at "$id" 3 3
  xdotool windowfocus "$id" 2>/dev/null || true
  sleep 0.3
  keys Return Return
  wait_trace "start TAVRO9.EXE" 1
  id=$(window_of TAVRO9.EXE)
  xdotool windowfocus "$id" 2>/dev/null || true
  wait_trace "December 31, 2009" 1
  sleep 0.3
  xdotool type --delay 60 "Gym at"
  wait_trace '"Gym at"' 1
  click "$id" 555 316
  wait_trace "help open" 1
  sleep 0.5
  keys Escape
  wait_trace "key 27 Esc" 1
  sleep 0.5
  xdotool type --delay 60 " five"
  wait_trace '"Gym at five"' 1
  keys Return
  click "$id" 175 316
  leave_menu_after_hand_back
  stored=$(tr -c '[:print:]' ' ' <CALENDAR.TDB)
  case "$stored" in *"Gym at five"*) ;; *) fail "CALENDAR.TDB does not hold the line typed before and after the help: $stored" ;; esac
  echo "typing went on after the help viewer: the day holds \"Gym at five\""
}
typing_after_help

echo "real window test passed"
