// The activity tickler day: one record of TICKLER.TDB shown as eight
// numbered activities of up to 60 characters in one column. It is the
// twin of the calendar day (calendar_day.h): the same read sequence,
// edit-existing question, line editing, save, delete, export and print
// paths, day steps, re-dating through the title and event transfer, with
// TICKLER.TDB, the tickler record buffer and the tickler's codes. Unlike
// the calendar it has no separate screen routine: tickler_day_editor loads
// and draws the day itself, and reloads it after a day step or an
// unhandled key.
//
// The record (TicklerDayRecord, day_records.h) is
// utility_state.tickler_record:
//   offset  size  field
//   0       5     key: the day number as four digits and NUL
//   5       9     date: MM-DD-YY and NUL
//   14      488   activities 1..8 of 61 bytes (up to 60 characters, the
//                 rest NUL)
#pragma once

constexpr int TICKLER_DB_NUMBER = 8;  // database number of the status boxes
constexpr int TICKLER_ACTIVITY_CHARS = 60;
constexpr int TICKLER_WORD = 0;  // the tickler word of the pop-up words

// sub_mode values of the tickler: 0 today, 6 a set date.
constexpr int TICKLER_SUB_TODAY = 0;
constexpr int TICKLER_SUB_SET_DATE = 6;

// Help screen numbers of the day.
constexpr const char* HELP_TICKLER_TODAY = "160";
constexpr const char* HELP_TICKLER_SET_DATE = "051";
constexpr const char* HELP_TICKLER_EDIT = "053";

struct TicklerDayState {
    int tickler_line;         // the editor's current activity, 1..8
    int tickler_popup_entry;  // 1 open on today (MODE_NEW), 2 open in edit
    int date_title_width;     // width + 2 of the drawn date title
    // The date (MM-DD-YY) of the stored day the user chose to edit, or "".
    char edit_chosen_date[9];
    // 1 after a save met the other day of a shared day number.
    int shared_day_refused;
};

extern TicklerDayState tickler_day_state;

// Loads the day of the current date, draws it and runs the editing loop.
// Leaves mode_word 99 after Esc, 25 after events were copied for a
// transfer; after a save or a delete it returns with last_key 99 and the
// mode it had; after a database status box it returns at once (handing
// back to the main menu program when no tickler pop-up is running).
void tickler_day_editor();

// The date title built from the record's date field ("Friday - March 16,
// 2001"). Type 0 draws it centred on x 320 at y 83 in a white box and
// returns its width + 2; type 1 leaves the text in edit_buffer; type 2
// writes the record key from the current date and draws nothing.
int tickler_date_title(int type);
// The title text of a date field MM-DD-YY into out (the current date is
// kept).
void tickler_title_text(const char* date, char* out, int size);

// The heading, the eight boxes with their labels, the field code and the
// help number.
void draw_tickler_frame(int x_offset, int y_top);
void draw_tickler_icons();
// 0 all activities; line + 10 only that one (box cleared first); 1 the
// transfer view.
void draw_tickler_lines(int x_offset, int y_top, int which);
int tickler_line_y(int line);

void reset_tickler_day_state();
