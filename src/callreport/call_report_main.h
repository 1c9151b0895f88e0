// The sales call report program's main routine and its own hand-back to
// the main menu program.
//
// Command line (argument 0 is the program path):
//   1  the program's own name, exactly "TAVRO7.EXE"
//   2  action: "49" hand back at once, any other text runs the module
//   3  mode_word: 15 new report, 5 edit a report, 10 print a report
//   4  hover_help_switch   5  printer_flag
//   6  the customer name, each blank sent as the character 31; cut to its
//      first 65 characters
//   7  list slot 1..16 of the customer (slot_index 0..15; anything else 0)
//   8  pointer_style
// Further slots are not read.
//
// Hand-back row: "0", "TAVRO.EXE", "10", "5", mouse help "1"/"0", "0",
// "0", pointer style "2"/"1" (the same menu name in every edition).
#pragma once

// Sets the program up, reads its slots, runs the selection and the form
// (again for the next new report after F3) and hands back. Never returns.
[[noreturn]] void sales_call_main(int argc, const char* const* argv);

// fatal: 1 after a database error, a back-out of the date selection or a
// failed print check. Shows the "Returning To" notice (message 19) on a
// work area of colour 10 (fatal) or 3 and starts the main menu program in
// place of this one.
[[noreturn]] void sales_call_hand_back(int fatal);
