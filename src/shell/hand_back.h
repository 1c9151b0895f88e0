// The end of a module program: the hand-back that starts the main menu
// program in place of this one with a row of arguments, and the exit when
// that start fails.
//
// HandBackArguments, passed as the started program's argument vector
// exactly (slot 0 included):
//   0  "0"
//   1  the main menu program's file name ("TAVRO.EXE"; return_to_main_menu
//      uses "PTAVRO.EXE" from edition 500 on)
//   2  "10"
//   3  the number of the module handing back
//   4  "1" when hover_help_switch is 1, else "0"
//   5  "0"; "49" after the stand-alone calendar's or tickler's import
//   6  "0"; after that import "0" or "1" (mode_word 190 or 191)
//   7  "2" when pointer_style is 2, else "1"
//   8  forecasters only: the fiscal start quarter; otherwise the row ends
#pragma once

constexpr int HAND_BACK_MAX_SLOTS = 9;
constexpr int HAND_BACK_SLOT_SIZE = 12;

struct HandBackArguments {
    char slots[HAND_BACK_MAX_SLOTS][HAND_BACK_SLOT_SIZE];
    int count;
};

constexpr const char* MAIN_MENU_PROGRAM = "TAVRO.EXE";
constexpr const char* MAIN_MENU_PROGRAM_PERSONAL = "PTAVRO.EXE";
constexpr const char* VIDEO_BUFFER_DIR = "VIDEOBUF";

// The common row for a module's own hand-back: slots 0..7 with this menu
// program name and module number, slots 5 and 6 "0"; a fiscal quarter of
// 1..4 adds slot 8 with its digit (0 leaves it out).
void make_hand_back_row(HandBackArguments* row, const char* menu_program, int module_number,
                        int fiscal_quarter);

// The row of return_to_main_menu, from the module state: the edition's
// menu program, module_id, and "49" with "0" or "1" in slots 5 and 6 when
// mode_word is 190 or 191 and module_id is 7 or 8.
void make_return_row(HandBackArguments* row);

// The steps every hand-back runs after building its row: unless
// notice_message is 0, the work area filled (colour 10 when fatal, else 3)
// and that "Returning To" notice; the traps removed; the fonts freed; when
// not fatal, the saved-screen stores stopped; then menu_program started in
// place of this one. Returns never: a failed start ends in
// exit_on_hand_back_failure.
[[noreturn]] void start_main_menu(const char* menu_program, const HandBackArguments* row, int fatal,
                                  int notice_message);

// fatal: 1 after a database error, 0 otherwise. mode_word 9999 leaves
// without the work-area fill and the notice.
[[noreturn]] void return_to_main_menu(int fatal);

// The main menu program could not be started: the start-error box, fonts
// freed, traps removed, the text mode back, VIDEOBUF emptied and removed,
// the screen cleared; exit status 1.
[[noreturn]] void exit_on_hand_back_failure();

// Removes the regular files of the VIDEOBUF directory in the current
// directory (listed by system calls); nothing happens when it is missing.
// Returns the number of files removed, or -1 when the directory could not
// be read or a file could not be removed.
int clean_video_buffers();
