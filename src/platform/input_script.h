// The input script (TAVRO_INPUT=FILE): keys, text, mouse events, waits and
// snapshots, one a line, given to the program one at a time as it polls
// for input. The format is described in docs/platform.md.
#pragma once

#include <cstddef>

// Where the script stands.
enum ScriptState {
    SCRIPT_NONE,     // no script was given
    SCRIPT_READY,    // the next event can be applied at the next poll
    SCRIPT_WAITING,  // a `wait` on the real clock holds the next event
    SCRIPT_BLOCKED,  // the next event waits until the program has read the keys already typed
    SCRIPT_DONE,     // every event has been applied
};

// A program that starts another in its place hands the rest of its script
// on: the index of the next event goes into TAVRO_INPUT_NEXT, and the
// started program, reading the same TAVRO_INPUT, begins there. So one
// script drives a whole run from the main menu into a module and back.
void input_script_hand_on();

// Reads the script named by TAVRO_INPUT, if any, from the event that
// TAVRO_INPUT_NEXT names (the first when it is unset). A script that cannot be
// read or has a bad line ends the program: the reason on standard error,
// exit status 2. Called when the back end opens.
void input_script_load_from_environment();

// Parses a script from text in place of the one loaded. Returns false and
// a message (with the line number) on a bad line; then no script is set.
bool input_script_load_text(const char* text, char* error, size_t error_size);

// Forgets the script (back to SCRIPT_NONE).
void input_script_clear();

ScriptState input_script_state();

// Applies the script's next event, if it may be applied now: waits and
// snapshots on the way are taken in passing; at most one key or mouse
// event is applied. Returns true when a key or mouse event was applied.
bool input_script_step();

// Ends the program: "input script exhausted" on standard error, status 3.
[[noreturn]] void input_script_exhausted();
