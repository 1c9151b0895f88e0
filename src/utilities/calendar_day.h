// The calendar day: one record of CALENDAR.TDB shown as sixteen hour lines
// (5:00 AM .. 12:00 AM on the left, 1:00 PM .. 8:00 PM on the right), loaded
// and drawn by calendar_day_screen and typed, stored, deleted, stepped and
// re-dated by calendar_day_editor. Both run inside the calendar pop-up of
// any module program and as the stand-alone calendar program.
//
// The record (CalendarDayRecord, day_records.h) is the module's calendar
// record buffer, utility_state.calendar_record:
//   offset  size  field
//   0       5     key: the day number as four digits and NUL
//   5       9     date: MM-DD-YY and NUL
//   14      656   lines 1..16 of 41 bytes (up to 40 characters, the rest
//                 NUL): 5:00 .. 12:00 (AM), then 1:00 .. 8:00 (PM)
#pragma once

constexpr int CALENDAR_DB_NUMBER = 7;  // database number of the status boxes
constexpr int CALENDAR_LINE_CHARS = 40;
constexpr int CALENDAR_WORD = 1;  // the calendar word of the pop-up words

// calendar_date_title types.
constexpr int TITLE_DRAW = 0;
constexpr int TITLE_TEXT_ONLY = 1;
constexpr int TITLE_KEY_ONLY = 2;

// draw_calendar_lines "which": all lines, the transfer view, or line + 10.
constexpr int LINES_ALL = 0;
constexpr int LINES_TRANSFER_VIEW = 1;
constexpr int LINES_ONE_BASE = 10;

// Help screen numbers of the day.
constexpr const char* HELP_CALENDAR_TODAY = "046";
constexpr const char* HELP_CALENDAR_SET_DATE = "047";
constexpr const char* HELP_CALENDAR_NEW_OTHER = "048";
constexpr const char* HELP_CALENDAR_EDIT = "049";

// sub_mode values of the calendar.
constexpr int SUB_MODE_TODAY = 1;
constexpr int SUB_MODE_SET_DATE = 2;
constexpr int SUB_MODE_EDIT = 3;
constexpr int SUB_MODE_PRINT = 4;

// answer_word values the loading step looks at.
constexpr int ANSWER_KEEP_LOADED_DATE = 599;

// The calendar day's own words.
struct CalendarDayState {
    int calendar_line;         // the editor's current line, 1..16
    int calendar_popup_entry;  // 1 open on today (MODE_NEW), 2 open in edit
    int date_title_width;      // width + 2 of the drawn date title
    // The date (MM-DD-YY) of the stored day whose record the user chose to
    // edit: the one record a save may replace without asking, and the one
    // a re-dated save moves. Empty when no stored day was chosen.
    char edit_chosen_date[9];
    // True after the save refused to touch the other day of a shared day
    // number (for the caller and the tests; cleared at each save).
    int shared_day_refused;
};

extern CalendarDayState calendar_day_state;

// Loads the day of the current date and draws it (see the unit).
void calendar_day_screen();
// The editing loop; leaves mode_word 99 (left), 58 / 59 (stepped with F7 /
// F8) or 25 (events copied for a transfer).
void calendar_day_editor();

// Builds the date title ("Sunday - March 3, 2002") for types 0 and 1, and
// always writes the day number's key into the record buffer. Type 0 draws
// it centred on x 320 at y 83 in a white box and returns its width + 2;
// type 1 leaves the text in edit_buffer; types 1 and 2 return 0.
int calendar_date_title(int type);

// 0 all sixteen lines; line + 10 only that line (box cleared first); 1 the
// transfer view.
void draw_calendar_lines(int x_offset, int y_top, int which);
void draw_calendar_heading();
void draw_calendar_hours(int y_top);
void draw_calendar_icons();
// The icon row of a day screen: the other day utility at (105, 45), the
// dialer, the transfer button, the printer, the mouse help and the Tapbox
// switch.
void draw_day_icon_row(bool calendar);
// The printer icon at (485, 58) in the style of the printer flag (5
// available, 3 while printing goes to the print file); the style is kept
// in printer_icon_style.
void draw_calendar_printer_icon();

// The x and y of a line's box (line 1..16).
int calendar_line_x(int line);
int calendar_line_y(int line);

// The font of a day screen's texts (left aligned at the top, no
// background), and the longest start of text that fits in width pixels.
void day_use_font(int font, int face, int colour);
void day_cut_to_width(const char* text, int width, char* out, int size);

// Puts the day's state back to its start (tests).
void reset_calendar_day_state();
