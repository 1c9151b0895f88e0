// The stand-alone calendar and tickler program: the main routine that runs
// the calendar (TAVRO9) or the activity tickler (TAVRO10) as a module
// program of its own, started by the main menu program and handing back to
// it. Both builds share the start and the hand-back; each has its own run
// after the start.
//
// Command line (both builds):
//   1  the program's own file name (the guard)
//   2  action: "49" run the event import; tickler build "1" straight to a
//      day; any other text: the start ways of the build
//   3  mode_word    4  sub_mode    5  hover_help_switch
//   6  printer_flag (in place of the parameters record's)
//   7  n, read only after the import: mode_word becomes 190 + n
//   8  pointer_style
#pragma once

// The start of both builds: the shell's start-up (guard, break traps,
// graphics, fonts, parameters) with the build's pop-up words cleared, then
// the slots 3, 4, 5, 6 and 8, and the build's entry word from the mode
// (15: open on today, 5: open in edit).
void standalone_start(int argc, const char* const* argv);

// The calendar build's run after the start: the import, the dates list,
// the date-selection menu and the day loop, then the hand-back.
[[noreturn]] void run_calendar_build(int argc, const char* const* argv);

// The tickler build's run after the start; its unit comes with the
// activity tickler day.
[[noreturn]] void run_tickler_build(int argc, const char* const* argv);

// Every way out: the break traps removed, then the hand-back to the main
// menu program (mode_word 9999: without the "Returning To" notice).
[[noreturn]] void leave_standalone();
