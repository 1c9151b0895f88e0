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

// The notice that a day cannot be stored while the other day of its day
// number (stored_date, MM-DD-YY) holds the key: "Not Saved:" and
// "MM-DD-YY Holds This Day's Key" in the standard box, closed by any key,
// the screen under it put back.
void show_shared_key_notice(const char* stored_date);

// Answers that ask_replace_entry leaves in answer_word.
constexpr int ANSWER_REPLACE = 97;
constexpr int ANSWER_KEEP = 93;
constexpr int ANSWER_EDIT_EXISTING = 1000;

// Hooks: every program defines these.
//
// The Exit question's click on the Tapbox row's Esc key (kind 800): the key
// in last_key drawn pressed then raised (animate_key_press). Empty: nothing.
void question_tapbox_key_hook();

// Contents that the event import draws inside ask_choice's own boxes
// (kinds 600, 620, 640), at (x, y): the error title, the file-not-found and
// bad-name lines, the results, and the flash of the "import more" question
// (x and y unused). Empty: the box shows without them.
constexpr int IMPORT_TEXT_ERROR_TITLE = 1;
constexpr int IMPORT_TEXT_FILE_NOT_FOUND = 2;
constexpr int IMPORT_TEXT_BAD_FILE_NAME = 3;
constexpr int IMPORT_TEXT_RESULTS = 4;
constexpr int IMPORT_TEXT_AGAIN_FLASH = 5;
void import_box_text_hook(int part, int x, int y);
