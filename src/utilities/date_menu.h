// The date-selection menu: the one full-screen dialog through which every
// module picks a date. The user picks a year from three pages of year
// boxes, a month from twelve month boxes and a day from the month's grid
// (drawn from the month table), by letters and digits or by clicks. The
// result is the shared current date of the module state; a back-out leaves
// back_out_flag 99.
//
// Screen places (640 x 350):
//   title            centred on x 320, y 50, in a button frame (HLV16, colour 14)
//   year area        double frame (35, 100)-(335, 150); boxes 90 x 15 at
//                    x 45 + 95 x column, y 105 (A-C) and 130 (D-F)
//   month area       frame (35, 175)-(335, 275); boxes A-L 90 x 15 at
//                    x 45 + 95 x column, y 180 + 25 x row
//   day area         frame (380, 100)-(607, 270); heading box x 390..596,
//                    weekday letters at x 400 + 30 x column, y 118; cells
//                    26 x 20 at x 390 + 30 x column, y 130 + 23 x row
//   key row          ESC and F10 (layout 8) with "Exit" (228, 291) and
//                    "Help" (373, 291); during an expense range "Exit" at
//                    90 and "Help" at 233
//   top icons        mouse-help switch (575, 45); Tapbox switch cap
//                    (525, 45), or with the row off the help icon there and
//                    the switch cap in the bottom band (575, 305; 300
//                    during an expense range)
#pragma once

// The field code the menu sets while it runs.
constexpr int FIELD_DATE_SELECTION = 999;

// answer_word after a back-out.
constexpr int DATE_MENU_BACK_OUT_ANSWER = 11111;
// answer_word after the Tapbox row was switched off in the menu.
constexpr int DATE_MENU_ROW_OFF_ANSWER = 1011;
constexpr int BACK_OUT = 99;

// Values of range_step while the expense program picks a printout range.
constexpr int RANGE_STEP_START = 25;
constexpr int RANGE_STEP_END = 30;

// Balloon codes of the three areas and the closing code.
constexpr int BALLOON_YEAR_AREA = 990;
constexpr int BALLOON_MONTH_AREA = 991;
constexpr int BALLOON_DAY_AREA = 992;
constexpr int BALLOON_CLOSE_CODE = 1000;

// Colours of boxes and day cells: fill, frame (and text).
constexpr int CELL_PLAIN_FILL = 5;
constexpr int CELL_PLAIN_FRAME = 13;
constexpr int CELL_FLAGGED_FILL = 13;
constexpr int CELL_FLAGGED_FRAME = 5;
constexpr int CELL_CHOSEN_FILL = 10;
constexpr int CELL_CHOSEN_FRAME = 1;

constexpr int YEAR_PAGES = 3;
constexpr int YEAR_BOXES = 6;
constexpr int MONTH_BOXES = 12;
constexpr int GRID_COLUMNS = 7;
constexpr int GRID_ROWS = 6;

// The menu's own words. The range_start_ words are the chosen start of an
// expense range, kept there by the expense program's range hook and read
// by the end step's checks.
struct DateMenuState {
    int saved_field_code;  // the caller's field_code, put back at a normal end
    int saved_module_id;   // module_id at entry (read by the expense hooks)
    int year_page;         // 0..2, kept while the menu runs
    int first_weekday;     // column of day 1 of the month shown
    int last_row;          // last grid row drawn (4 or 5)
    int key_row_drawn;     // 1 while the ESC / F10 row is on the screen
    int open_balloon;      // code of the open balloon of the areas, 0 none
    int switch_hover;      // hover state of the switch icons, 0 none
    char title_text[64];   // the title built last
    int range_start_year;
    int range_start_month;
    int range_start_day_of_year;
    int range_start_day_number;
};
extern DateMenuState date_menu_state;

// Runs the menu. Afterwards the current date holds the picked day
// (current_month, current_day, year_index, day_of_year, day_number), or,
// after a back-out, back_out_flag is 99 (mode_word 99 too unless the ESC
// key icon was clicked) and the date is held valid.
void select_date_menu();

// The title: built from module_id, mode_word, range_step, the order/quote
// kind and the edition (date_menu_title_text), drawn centred in its frame;
// its width goes to text_width.
void draw_date_menu_title();
const char* date_menu_title_text();

// help_screen_number := the menu's help screen for module_id and mode_word.
void set_date_menu_help_number();

// Year boxes first..last (0 A .. 5 F) of a page, plain or (chosen 1) in
// the chosen colours. The year index a box stands for (5 x page + box + 1,
// 16 for box F of page 2), 0 for box F of pages 0 and 1 ("More").
void draw_year_boxes(int first, int last, int chosen, int page);
int year_box_index(int page, int box);

// Month boxes first..last (0 A .. 11 L), plain or chosen.
void draw_month_boxes(int first, int last, int chosen);

// The heading box of the day area: " " + month name + year + " Calendar ".
void draw_month_title(int y);
// The weekday letters S M T W T F S from (x, y), 30 pixels apart.
void draw_weekday_header(int x, int y);
// One day cell at (x, y) with the day's number, in a fill and a frame
// colour (the digits take the frame's colour).
void draw_day_cell(int x, int y, int day, int fill_colour, int frame_colour);
// Every cell of rows 0..last_row holding a day of the current month:
// flagged days (day_flags) in the flagged colours when use_flags is 1.
void draw_day_grid(int first_weekday, int last_row, int use_flags);
// The grid cell (column, row) that holds a day and contains the point, as
// its day; 0 when the point is in no such cell.
int day_at_point(int x, int y, int first_weekday, int last_row);

// The captions "Exit" and "Help" and the two-key row (layout 8) unless the
// Tapbox row is off.
void draw_date_menu_captions();

// A left click at (x, y) on the switch icons of the top row or the bottom
// band; the mouse-help state is 0 off or 10 on and the new state is
// returned.
int click_date_menu_icons(int x, int y, int mouse_help_state);

// Hooks: every program defines these.
//
// The hook slots that every program supplies (programs/tavroN/
// date_menu_hooks.cpp), empty where the program has nothing to add.
// After a day is chosen in an expense range (range_step 25 or 30, expense
// module): 1 runs the day stage again, 2 the whole menu, anything else
// finishes.
int date_range_step_hook();
// For the expense and sales call report modules, in place of the
// calendar and tickler day marking: fills day_flags for current_month of
// year_index.
void mark_record_days_hook();
// In the expense module, in place of the switch icons' hover tracking:
// returns the code of the balloon now open (0 none).
int date_icon_hover_hook(int x, int y, int open_balloon);
// With range_step 25 or 30, after the captions: draws the range caption.
void range_caption_hook();
