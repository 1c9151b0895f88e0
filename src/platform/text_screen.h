// The 80 x 25 text screen of the console, on which the start guard, the
// font error screen and the start-up failure print their lines.
//
// Printing or clearing shows the text screen in the window (the window
// goes back to the graphics page at video_show(VIDEO_GRAPHICS)); every
// printed text is also written to standard output as it is.
#pragma once

#include <cstdint>

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

// Blanks the screen and puts the cursor at the top left. On a terminal
// standard output is cleared too (with the terminal's own control
// sequence; no command interpreter).
void text_screen_clear();

// Prints at the cursor: '\n' starts the next line, '\r' goes to column 0,
// a full line wraps, and printing below the last row scrolls up.
void text_screen_print(const char* text);

// One key without echo: its byte (an extended key gives 0, then its scan
// code at the next call). With a window or an input script the key comes
// from them; otherwise one byte is read from standard input (without echo
// on a terminal), and at the end of input -1 is returned at once.
int text_screen_read_key();

// The rows, each 80 characters and blank-padded, for the back end.
const char (*text_screen_rows())[81];
int text_screen_cursor_row();
int text_screen_cursor_column();

// Counts changes, so the back end presents only when something changed.
uint32_t text_screen_generation();
