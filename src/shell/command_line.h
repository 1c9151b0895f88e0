// Reading the slots of the command line that started a module program.
//
// A slot that was not given (at or past argc) reads as an empty text, so a
// number in it reads 0 and a name in it matches nothing. Nothing here reads
// an argument past argc. Numbers are plain decimal texts: leading blanks, an
// optional sign, digits up to the first other character; no digits read 0;
// a value outside the 16-bit range is held at its end (-32768 or 32767).
#pragma once

#include <cstddef>

// The slot's text, or "" when the slot was not given.
const char* command_line_text(int argc, const char* const* argv, int slot);

// The slot's decimal number, 0 when it was not given or holds no digits.
int command_line_number(int argc, const char* const* argv, int slot);

// The plain decimal conversion the slots use, on any text (null reads 0).
int decimal_text_number(const char* text);

// True when the slot holds exactly this text (a missing slot is "").
bool command_line_equals(int argc, const char* const* argv, int slot, const char* text);

// Copies the slot's text into dest (size bytes), cut to size - 1 characters
// and always ended with NUL. A missing slot gives "".
void command_line_copy(int argc, const char* const* argv, int slot, char* dest, size_t size);

// A name travels with each blank sent as the character 31: turns every
// character 31 among the first `limit` bytes of the text (up to its NUL)
// back into a blank.
void restore_travel_blanks(char* text, size_t limit);

// A list slot number 1..16 in the slot, as the index 0..15 into the list
// slot table; any other value (0 or missing included) gives 0.
int command_line_list_slot(int argc, const char* const* argv, int slot);
