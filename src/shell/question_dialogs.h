// The modal questions: the two-button question ask_choice with its button
// row and hint line, the copies prompt, and the questions and notices of
// the day screens and the event transfer. Each runs its own mouse and key
// loop and returns only when answered.
#pragma once

// Question kinds (first argument of ask_choice).
constexpr int ASK_PAPER = 0;             // "Regular" / "Daytimer", keys R D
constexpr int ASK_YES_NO = 100;          // "Yes" / "No", keys Y N
constexpr int ASK_SAVE_EXIT = 200;       // "Save" / "Exit", keys S E
constexpr int ASK_SAVE_PRINT = 300;      // "Save" / "Print", keys S P
constexpr int ASK_EDIT_OTHER = 400;      // "Edit" / "Other Key", any key
constexpr int ASK_TRY_AGAIN = 600;       // "Try Again" / "Other Key", any key
constexpr int ASK_BAD_FILE_NAME = 620;   // as 600
constexpr int ASK_IMPORT_MORE = 640;     // "More" / "Other Key", any key
constexpr int ASK_EXIT_OTHER = 800;      // "Exit" / "Other Key", any key
constexpr int ASK_ANY_KEY = 1000;        // only "Any Key"
constexpr int ASK_ANY_KEY_IMPORT = 1100; // only "Any Key", box not raised

// Results of ask_choice.
constexpr int CHOICE_ESC = 0;       // Esc (any-key kinds); for 800 also "Exit"
constexpr int CHOICE_FIRST = 1;
constexpr int CHOICE_SECOND = 2;    // the second button, or any other key
constexpr int CHOICE_F2 = 5;        // 800 only: F2 or '<'
constexpr int CHOICE_TAPBOX_ESC = 9;  // 800 only: the Tapbox row's Esc key clicked

// The modal two-button question. Kinds 0 and 600..699 draw and restore a
// box of their own; every other kind draws into a box its caller has drawn
// and saved, and leaves the restore to the caller. The letter-pair kinds
// (0, 100, 200, 300) answer only to their two letters (either case);
// every other key, Esc and extended keys included, is ignored. The other
// kinds take any key; Esc gives CHOICE_ESC. An extended key (0 and its
// scan code) is never taken as the letter its scan code equals.
int ask_choice(int kind, int height);

// The button pair of a kind at the button origin (x, y): phase_kind =
// kind + 0 both raised, + 1 / + 2 the first button pressed / raised again,
// + 3 / + 4 the same for the second.
void draw_choice_buttons(int phase_kind, int x, int y);

// The hint line of a kind, centred on x 320 at y, key names in red.
void draw_choice_hint(int kind, int y);

// The copies prompt of multi-copy printing: returns the number typed (an
// empty or non-digit field is 0 copies). Uses the field editor (edit_field).
int ask_copies();

// Object words of ask_edit_existing.
constexpr int EDIT_OBJECT_REPORT = 1;
constexpr int EDIT_OBJECT_SCHEDULE = 2;
constexpr int EDIT_OBJECT_EVENTS = 5;
// "Edit" / "Existing <object> ?": Edit sets answer_word 1000 and mode_word
// 5; any other answer mode_word 99.
void ask_edit_existing(int object);

// Types of ask_replace_entry.
constexpr int REPLACE_TICKLER = 1;
constexpr int REPLACE_CALENDAR = 2;
constexpr int REPLACE_RESTORE_ONLY = 100;  // as the row: only restores the area
// "Replace Existing" / "<line> Entry ?": Yes sets answer_word 97, anything
// else 93.
void ask_replace_entry(int type, int row);
// The name of a line as the replace question shows it ("Event 3",
// "12:00 PM Event"); out holds at least 16 bytes.
void replace_entry_line_name(int type, int row, char* out, int size);

// The event-transfer notices 0..3, closed by any key.
void show_transfer_notice(int kind);

// Answers that ask_replace_entry leaves in answer_word.
constexpr int ANSWER_REPLACE = 97;
constexpr int ANSWER_KEEP = 93;
constexpr int ANSWER_EDIT_EXISTING = 1000;

// Contents that the event import draws inside ask_choice's own boxes
// (kinds 600, 620, 640): the import unit supplies them; a program without
// the import shows the box without them.
void draw_import_error_title(int x, int y) __attribute__((weak));
void draw_file_not_found_text(int x, int y) __attribute__((weak));
void draw_bad_file_name_text(int x, int y) __attribute__((weak));
void draw_import_results(int x, int y) __attribute__((weak));
void flash_import_again_question() __attribute__((weak));
