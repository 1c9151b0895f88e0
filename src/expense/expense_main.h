// The expense program's main routine and its own hand-back to the main
// menu program.
//
// Command line (argument 0 is the program path):
//   1  the program's own name, exactly "TAVRO8.EXE" (sales edition)
//   2  action: "3" edit a stored report, "4" print the weekly report,
//      "49" hand back at once, any other text enter a report
//   3  mode_word: 5 edit, 10 print, 15 new, 20 today's report
//   4  hover_help_switch   5  printer_flag   6  pointer_style
// Further slots are not read.
//
// Hand-back row: "0", "TAVRO.EXE", "10", "6", mouse help "1"/"0", "0",
// "0", pointer style "2"/"1" (the same menu name in every edition).
#pragma once

// Sets the program up, reads its slots, runs the flow of the action and
// hands back. Never returns.
[[noreturn]] void expense_main(int argc, const char* const* argv);

// fatal: 1 after a database error or when printing was given up. Shows
// the "Returning To" notice (message 20) on a work area of colour 10
// (fatal) or 3 and starts the main menu program in place of this one.
[[noreturn]] void expense_hand_back(int fatal);
