// The mouse half of the field editor: each pass of edit_field reads the
// buttons and the pointer and turns a left click on a key of the Tapbox
// row into that key, a click on the top icon row into its pop-up or
// switch, a click on a day line, a grid cell or a form line into a pick
// (chosen_row, status 9), a right click on an icon into its key-cap flip,
// and a hovering pointer into the balloon of the thing under it.
//
// What differs between the programs is the table field_mouse_build, one
// per program in programs/tavroN/field_mouse_tables.cpp (in tavroN_tables).
#pragma once

#include "field_editor.h"

// One click zone of the Tapbox row: a key of a layout and its x range
// (both ends included); the row is y 300..334.
struct TapboxClickZone {
    int layout;
    int key;
    int x0, x1;
};

// Which modules a utility icon zone answers in.
constexpr int ICON_MODULES_NOT_DAY = 0;    // not in modules 7 and 8
constexpr int ICON_MODULES_NOT_2_7_8 = 1;  // not in modules 2, 7 and 8
constexpr int ICON_MODULE_7_ONLY = 2;
constexpr int ICON_MODULE_8_ONLY = 3;
constexpr int ICON_MODULES_NOT_7 = 4;
constexpr int ICON_MODULES_NOT_8 = 5;

// Utility numbers of the icons (flip_utility_icon's icon numbers).
constexpr int UTILITY_ICON_TICKLER = 1;
constexpr int UTILITY_ICON_CALENDAR = 2;
constexpr int UTILITY_ICON_DIALER = 3;
constexpr int UTILITY_ICON_TRANSFER = 4;

// A utility icon: where it answers in the top row (x top_x .. top_x + 40,
// y 45..73) and in the bottom band (band_x .. band_x + 40, y 305..333)
// when the Tapbox row is off, the modules it answers in, and where its
// picture is drawn (pressed on a click, flipped on a right click).
struct UtilityIconZone {
    int icon;  // UTILITY_ICON_*
    int top_x;
    int band_x;
    int modules;  // ICON_MODULES_* / ICON_MODULE_*
    int draw_top_x;
};

// The balloon of a utility icon: its code and where it opens for the top
// row (y 81) and for the bottom band (y 245).
struct UtilityIconBalloon {
    int balloon;
    int top_x, top_balloon_x;
    int band_x, band_balloon_x;
    int modules;
};

// How a program's build of the mouse half differs.
struct FieldMouseBuild {
    const TapboxClickZone* tapbox_zones;
    int tapbox_zone_count;
    const UtilityIconZone* icon_clicks;  // left clicks that open a pop-up
    int icon_click_count;
    const UtilityIconZone* icon_flips;  // right clicks that flip picture and key cap
    int icon_flip_count;
    const UtilityIconBalloon* icon_balloons;
    int icon_balloon_count;
    const int* print_fields;  // the field codes of print screens
    int print_field_count;
    bool print_in_module_4;             // module 4 is a print screen whatever its field
    bool print_to_file_handling;        // every printer click takes the printer_flag path
    bool printer_balloon_in_edit_only;  // the printer balloon only with mode_word
                                        // 5 (else on print screens)
    const int* f3_refusal_fields;       // fields where a click on F3 shows message 1
    int f3_refusal_count;
    bool f3_refusal_in_module_4;
    int no_f1_field;         // the field where F1 is not clicked (0: none)
    bool forecast_zones;     // the grid and summary cells of 411 and 412
    bool expense_zones;      // the expense form's title, lines and small icon; 699's
                             // lines
    bool call_report_zones;  // the call report form's title, lines and transfer
                             // icons
};

extern const FieldMouseBuild field_mouse_build;

// The words of the mouse half that no other part keeps.
struct FieldMouseState {
    int print_icon_flag;  // 99 after a click on the printer icon ended a field
};
extern FieldMouseState field_mouse_state;

// One pass of the mouse half (edit_field's field_mouse_pass).
int run_field_mouse_pass(FieldEditorCall& call);

// The key a click at x on the Tapbox row gives for a layout under the
// build's table, or 0 when no zone holds x.
int tapbox_click_key(int layout, int x);

// The line of a day screen under (x, y): calendar 1..16, tickler 1..8;
// 0 when no line is there.
int calendar_line_at(int x, int y);
int tickler_line_at(int x, int y);

// The hover half: one pass at the pointer (x, y) with the balloon state in
// call.balloon_open (0 none).
void track_field_hover(FieldEditorCall& call, int x, int y);
// Closes the balloon the field has open.
void close_field_balloon(FieldEditorCall& call);

// Calls of parts this one reaches and that a program may leave out; each
// is called only when it is linked.
//
// The balloons (opens the balloon of a code at (x, y); 1000 closes it).
void show_mouse_help(int code, int x, int y) __attribute__((weak));
// The program's own balloon texts, drawn into an open frame (code 60).
void forecast_grid_mouse_help(int code, int x, int y) __attribute__((weak));
void forecaster_mouse_help(int code, int x, int y) __attribute__((weak));
void expense_form_mouse_help(int code, int x, int y) __attribute__((weak));
void call_meeting_mouse_help(int code, int x, int y) __attribute__((weak));
void call_summary_mouse_help(int code, int x, int y) __attribute__((weak));
void draw_calendar_line_balloon(int code, int x, int y) __attribute__((weak));
void draw_tickler_line_balloon(int code, int x, int y) __attribute__((weak));
// The icon rows redrawn after a switch (kind 0: both rows completely), and
// an icon flipped between its picture and its key cap (returns the new
// flag).
void redraw_icon_rows(int key_icon_switch, int kind) __attribute__((weak));
int flip_utility_icon(int flag, int icon) __attribute__((weak));
// The event transfer's click on a day line while marking or placing:
// returns 1 when the last marked event was placed.
int transfer_line_click(int line) __attribute__((weak));
// The expense form's and the call report's date pop-up (the title click).
void run_date_popup() __attribute__((weak));
// The width of the date title the screen drew (day screens and the
// expense form), from the program's own hooks.
int date_title_width_hook() __attribute__((weak));
// The call report's contact and product transfers (transfer_state 9999 and
// 8888 set by the caller).
void start_contact_transfer() __attribute__((weak));
void start_product_transfer() __attribute__((weak));
