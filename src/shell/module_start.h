// The start of every module program: the program-name guard, the break-key
// traps, the graphics mode, the six fonts, the fill pattern, the module
// number and the parameters record; and the two screens that end the
// program at start (the guard and the font error).
#pragma once

// The whole start-up in its order, for the program described by
// module_program:
//   1. the program-name guard (before anything else is set up);
//   2. install_break_traps;
//   3. standalone_flag and the pop-up words cleared;
//   4. graphics mode; 5. load_fonts; 6. the checkerboard fill pattern;
//   7. module_id; 8. load_parameters.
// The program then reads its own command-line slots.
void start_module(int argc, const char* const* argv);

// True when the name slot of the command line is the program's own file
// name for this edition, byte for byte (a missing slot never is).
bool program_name_matches(int argc, const char* const* argv);

// The guard screen for program number n on the text screen; waits for a
// key and ends the program with exit status 1.
[[noreturn]] void show_start_guard(int n);

void install_break_traps();
void remove_break_traps();

// The graphics mode: the graphics page shown, the drawing state reset and
// both pages cleared.
void set_up_graphics();

// Loads fonts 1..6 from the current directory; the first that fails ends
// the program through show_font_error.
void load_fonts();
// Releases fonts 1, 2, 3, 5 and 6 (SSM15 stays loaded).
void free_fonts();
// The font error screen for font k (1..6); waits for a key and ends the
// program with exit status 1.
[[noreturn]] void show_font_error(int k);

// The lines of the two text screens, as printed (line feeds and blanks
// included), for the screens and their tests.
void start_guard_text(int n, char* out, int size);
void font_error_text(int k, char* out, int size);
