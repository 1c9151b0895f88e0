// The numbered message boxes: every notice, question and progress box that
// is not a database error is chosen by its message number (MSG_ constants in
// module_state.h) and drawn by show_message from the program's message set
// (messages/message_set.h), which the program chooses at link time.
#pragma once

// Answers that message 5 is asked with (answer_word before the box) and the
// answers it leaves (answer_word after).
constexpr int ANSWER_ASK_SAVE_EXIT = 81;
constexpr int ANSWER_ASK_SAVE_PRINT = 181;
constexpr int ANSWER_ASK_DELETE = 83;  // also before 55, 650 and 655
constexpr int ANSWER_FIRST_BUTTON = 97;   // Save, Yes
constexpr int ANSWER_SECOND_BUTTON = 99;  // Exit, Print, No

// Message numbers beyond those of module_state.h.
constexpr int MSG_REPLACE_REPORT = 55;
constexpr int MSG_REPLACE_REPORT_FULL = 655;
constexpr int MSG_RETURNING_ORDERS = 17;
constexpr int MSG_RETURNING_QUOTES = 406;
constexpr int MSG_RETURNING_PRODUCTS = 407;
constexpr int MSG_RETURNING_PLANNER = 97;

// The field code of the import's file-name prompt: every box sits 19
// pixels lower while it is set.
constexpr int FIELD_CODE_IMPORT_PROMPT = 9999;
constexpr int MESSAGE_BOX_LOWER = 19;

// The message boxes' own words.
struct MessageBoxState {
    // The area the last box saved to page 1 (x1 0: none yet), which message
    // 100 restores.
    int saved_x0, saved_y0, saved_x1, saved_y1;
    // 1 while a progress notice is up (until message 100).
    int progress_up;
    // The order/quote kind of the orders module (1 order, 2 quote, 3
    // product), for its returning notice and its none-selected box.
    int order_quote_kind;
};
extern MessageBoxState message_box_state;

// Draws and runs box `number` (traced as "message N"). A notice ends on any
// key, a question leaves its answer in answer_word, both restore the screen
// under the box; a progress notice (Creating, Loading, Returning To)
// returns at once with the box up, and message 100 (MSG_CLOSE) restores the
// area the last box saved.
void show_message(int number);

// Takes down a progress notice that is still up, as message 100 would. A
// box that opens over a progress notice calls it first, so that what it
// saves to page 1 is the screen under the notice and not the notice: the
// screen comes back whole whether or not the caller closes the notice.
void close_progress_notice();

// Forgets a progress notice that is still up without putting anything
// back: a screen drawn over the whole work area has taken the notice off
// the screen, and the pixels kept under it are no longer what lies there.
void forget_progress_notice();

// Clears the work area to colour 3 and shows the Returning notice of a
// module (14 + module; module 3 by the order/quote kind 17, 406, 407;
// module 9 97). The notice stays up.
void show_returning_message(int module);

// Hooks: every program defines these.
//
// The module program's routines that draw some boxes' lines, called with
// the box's top left corner. Empty: the box shows its frame (and heading)
// only.
// The lines of messages 420..425 (the full set).
void message_text_hook(int x, int y, int number);
// The lines of messages 314 and 315 under their "Error" heading (the full set).
void error_314_text_hook(int x, int y);
void error_315_text_hook(int x, int y);
// The lines of message 315 in the sales call set.
void not_participant_text_hook(int x, int y);
