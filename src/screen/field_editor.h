// The field editor: edit_field, the one input primitive of every form
// screen. It shows a cursor cell on a one-line text field, takes typed keys
// into edit_buffer, scrolls the text inside the field's box and ends the
// field on Enter, Tab, an arrow, a function key, Esc, a click that means a
// key, or when the text reaches its maximum length. While it waits it is
// also the screen's event loop: each pass runs the mouse half
// (field_mouse_pass) and serves the hot keys F5, F10, F11 and F12.
//
// The words it reads and leaves are in module_state (module_state.h):
// edit_buffer, field_code, field_box_mode, small_field_box, entry_mode,
// field_exit_status, last_key, previous_field_flag, chosen_row,
// transfer_state, marked_count, help_screen_number.
//
// Each program links one FieldEditorBuild table (its own file in
// programs/tavroN/) that says how its build differs.
#pragma once

// Field codes (`field_code`) that change what the field editor does.
constexpr int FIELD_FORECAST_MONTHLY = 411;
constexpr int FIELD_FORECAST_SUMMARY = 412;
constexpr int FIELD_AMOUNT = 491;
constexpr int FIELD_WEEKLY_AMOUNT = 495;
constexpr int FIELD_CALL_PAGE1_NEW = 511;
constexpr int FIELD_CALL_PAGE1_STORED = 512;
constexpr int FIELD_CALL_PAGE2_NEW = 521;
constexpr int FIELD_CALL_PAGE2_STORED = 522;
constexpr int FIELD_EXPENSE_ENTER = 611;
constexpr int FIELD_EXPENSE_EDIT = 612;
constexpr int FIELD_PERSONAL_INFO = 699;
constexpr int FIELD_CALENDAR_NEW = 711;
constexpr int FIELD_CALENDAR_STORED = 712;
constexpr int FIELD_TICKLER_NEW = 811;
constexpr int FIELD_TICKLER_STORED = 812;
constexpr int FIELD_DIGITS3 = 1111;
constexpr int FIELD_COPIES = 2222;
constexpr int FIELD_TRANSFER_DIGITS = 7777;
constexpr int FIELD_MILES = 8888;
constexpr int FIELD_IMPORT_NAME = 9999;

// `field_box_mode`.
constexpr int FIELD_BOX_DISPLAY_ONLY = 1;
constexpr int FIELD_BOX_F6_ENDS = 5;

// `entry_mode`.
constexpr int ENTRY_NORMAL = 0;
constexpr int ENTRY_REPLACE = 1;      // old text replaced character by character; Enter and Tab end at once
constexpr int ENTRY_RESUME_KEY = 4;   // the key in last_key is the first typed character
constexpr int ENTRY_INTERRUPTED = 99; // expense build: the field was handed back by a click
constexpr int ENTRY_RESUME_FIELD = 999; // expense build: resume the interrupted field

// `field_exit_status` values.
constexpr int FIELD_STATUS_TYPED = 0;
constexpr int FIELD_STATUS_KEY = 2;
constexpr int FIELD_STATUS_AT_START = 3;
constexpr int FIELD_STATUS_KEEP_POINTER = 8;  // on entry: leave the pointer where it is
constexpr int FIELD_STATUS_PICKED = 9;

// `previous_field_flag` values.
constexpr int PREVIOUS_FIELD = 1;
constexpr int PREVIOUS_DATE_POPUP = 3;
constexpr int PREVIOUS_DATE_TITLE = 5;

// `transfer_state` values of the event transfer.
constexpr int TRANSFER_CALENDAR_MARKING = 7777;
constexpr int TRANSFER_CALENDAR_PLACING = 7779;
constexpr int TRANSFER_TICKLER_MARKING = 6666;
constexpr int TRANSFER_TICKLER_PLACING = 6669;
constexpr int TRANSFER_ENDED = 99;

// edit_field's return value when a day-screen click handed the field back.
constexpr int FIELD_HANDED_BACK = 9998;
// edit_field's return value when a click on the printer icon of a print
// screen ended the field (status 2, last_key F2): a print is asked for.
// The screen that ran the field takes its mode_word to MODE_PRINT itself.
constexpr int FIELD_PRINTER_ICON = 9997;

// The longest text the buffer holds (82 bytes with the NUL).
constexpr int FIELD_TEXT_MAX = 81;

// How one program's build of the field editor differs.
// Initial text (`keep_text`): whether edit_buffer's text is kept at the start.
constexpr int KEEP_TEXT_DAY_EDIT = 0;  // only in modules 7 and 8 with mode_word 5 (forecasters)
constexpr int KEEP_TEXT_EDIT = 1;      // whenever mode_word is 5
constexpr int KEEP_TEXT_EXPENSE = 2;   // emptied only for 611, 712, 812, and 612 unless current_amount_field is 4

struct FieldEditorBuild {
    bool forecaster_fields;      // the rules of 411, 412, 491 and 495
    bool expense_fields;         // the rules of 611, 612 and 699, and the interrupted-field entry modes
    bool resets_small_box;       // small_field_box := 1 in module 4, else 0, after reading it
    int keep_text;               // KEEP_TEXT_ value
    bool memory_report_key;      // Alt-F12 writes the free-memory line to the standard output
    int own_utility_scan;        // the hot key of the program's own utility, which it ignores (0: none)
};

extern const FieldEditorBuild field_editor_build;

// Runs one field: max_length characters at most, the box from x_left to
// x_right with its top at y. The results are in module_state; returns
// FIELD_HANDED_BACK when the mouse half handed the field back,
// FIELD_PRINTER_ICON when a click on the printer icon ended it, else 0.
int edit_field(int max_length, int x_left, int y, int x_right);

// A screen whose field ended on an interruption (a key that printed,
// exported, asked a question answered No, or the date title) and that
// starts the same field again: the next edit_field at the same box and
// field code goes on where the ended one stood (its text, cursor, scroll,
// insert mode), with the exit status and entry mode it ran with, not the
// ending key's. Any other field start forgets the request.
void resume_field_after_interruption();

// The running field, for the mouse half and the hot-key calls. One record
// per call of edit_field (pop-ups opened from a field run fields of their
// own inside it).
struct FieldEditorCall {
    int max_length;
    int x_left, y, x_right;
    int box_height;      // 10 or 12
    int band_height;     // rows the text and the blanking cover: the box, or the rows the font inks
    int index;           // character index of the cursor in edit_buffer
    int scroll;          // pixels of the text hidden left of x_left
    bool insert_mode;
    bool display_only;
    bool can_save;       // the pop-up memory was prepared at the start
    bool prepared;       // the pop-up memory was prepared (and is released at the end)
    bool cursor_shown;   // the cursor cell is drawn (its pixels saved in under_cursor)
    int cursor_x;        // where the cursor cell stands
    int balloon_open;    // the balloon the mouse half has open, 0 none
    unsigned char under_cursor[10 * 12];
    int start_status;      // field_exit_status as the field runs with it (after step 6)
    int start_entry_mode;  // entry_mode at the start
};

// What the mouse half did in one pass.
constexpr int FIELD_MOUSE_NOTHING = 0;  // the loop goes on
constexpr int FIELD_MOUSE_ENDED = 1;    // the field ends (its words are set)
constexpr int FIELD_MOUSE_HANDED_BACK = 2;  // a day-screen hand-back: ends without releasing the pop-up memory
constexpr int FIELD_MOUSE_PRINTER = 3;      // the printer icon ends the field (its words are set)

// The mouse half of one pass (clicks, hover balloons); runs before the
// waiting key is read.
int field_mouse_pass(FieldEditorCall& call);
// A key arrived while a balloon of the mouse half is open: close it and
// park the pointer.
void field_close_balloon(FieldEditorCall& call);

// The hot keys, one call each. F10: the help viewer for
// help_screen_number. F5, F11, F12: the Phone Dialer, Calendar and
// Activity Tickler pop-ups over the current screen, opened only when the
// utility is not open yet; can_save is the pop-up memory's answer at the
// start of the field. The field redraws its cursor after each.
void field_hot_key_help(FieldEditorCall& call);
void field_hot_key_dialer(FieldEditorCall& call);
void field_hot_key_calendar(FieldEditorCall& call);
void field_hot_key_tickler(FieldEditorCall& call);

// The whole of a hot key as the field serves it, for the keyboard and for
// the clicks that mean the same: F10 (last_key 68, the F10 key animated or
// the help icon pressed, the viewer, last_key 0, the pointer shown, the
// help icon raised) and F5, F11, F12 (last_key := the key, the pop-up;
// the program's own utility is ignored). The cursor is drawn again after.
void field_help_key(FieldEditorCall& call);
void field_utility_key(FieldEditorCall& call, int scan);

// The pop-up memory around a field: prepare answers whether a screen can be
// saved for a pop-up; release gives it back when no pop-up is open.
bool field_prepare_popup_memory();
void field_release_popup_memory();

// The event transfer's notices and its icon on the day screens.
void field_transfer_notice(int kind);  // 0: placing the transferred events, 1: "Select Events" "to Transfer"
void field_draw_transfer_icon_pressed();

// The event transfer's start (F6 on a day line, or a click on the transfer
// icon) and end (F9 with nothing marked); both for the mouse half too.
void start_event_transfer(FieldEditorCall& call);
void end_event_transfer();

// Draws the cursor cell again (after a pop-up or the help viewer put the
// screen back), and takes it off (restores the pixels under it).
void field_show_cursor(FieldEditorCall& call);
void field_hide_cursor(FieldEditorCall& call);

// The free-memory figure of the sales call build's Alt-F12 line: free
// pages of a size in bytes, in KB (0 when the figures are unknown).
long free_memory_kb(long pages, long page_size);

// Animates a key of the Tapbox row (pressed, then raised) when the row is on.
void animate_tapbox_key(int key);
