// The mouse half of the field editor: each pass of edit_field reads the
// buttons and the pointer and turns a left click on a key of the Tapbox
// row into that key, a click on the top icon row into its pop-up or
// switch, a click on a day line, a grid cell or a form line into a pick
// (chosen_row, status 9), a right click on an icon into its key-cap flip,
// and a hovering pointer into the balloon of the thing under it.
//
// What differs between the programs is the table field_mouse_build, one
// per program in programs/tavroN/field_mouse_tables.cpp (in tavroN_tables);
// the rows several programs share are in programs/modules/ (modules_tables).
#pragma once

#include "edition.h"
#include "field_editor.h"

// Left end of the expense form's date title box (click and hover zone, to
// 4 + the title's width right of it): the title stands at x 32 in the
// sales edition and at x 25 in the personal one, its box 140 further right.
constexpr int EXPENSE_TITLE_LEFT = EDITION >= EDITION_PERSONAL ? 165 : 172;
// How much further right the expense form's amount boxes end in this
// edition (the form's EXPENSE_AMOUNT_SHIFT): their balloon zones reach as far.
constexpr int EXPENSE_BOX_WIDENING = EDITION >= EDITION_PERSONAL ? 15 : 0;

// One click zone of the Tapbox row: a key of a layout and its x range
// (both ends included); the row is y 300..334.
struct TapboxClickZone {
    int layout;
    int key;
    int x0, x1;
};

// A run of click zones of the Tapbox row: a program's own, or one that
// several programs share.
struct TapboxZoneRun {
    const TapboxClickZone* zones;
    int count;
};

template <int N>
constexpr TapboxZoneRun tapbox_zone_run(const TapboxClickZone (&zones)[N]) {
    return {zones, N};
}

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

// A program's utility icons: their zones and their balloons.
struct UtilityIcons {
    const UtilityIconZone* clicks;  // left clicks that open a pop-up
    int click_count;
    const UtilityIconZone* flips;  // right clicks that flip picture and key cap
    int flip_count;
    const UtilityIconBalloon* balloons;
    int balloon_count;
};

// How a program's build of the mouse half differs.
struct FieldMouseBuild {
    const TapboxZoneRun* tapbox_runs;  // no layout stands in two runs
    int tapbox_run_count;
    const UtilityIcons* icons;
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

// print_icon_flag values.
constexpr int PRINT_ICON_CLICKED = 99;  // a print started from the printer icon runs
constexpr int PRINT_ICON_GAVE_UP = 89;  // the printer-icon print was given up

// The one print_icon_flag of all print screens: a screen sets it when a
// field of its ends on the printer icon (edit_field's FIELD_PRINTER_ICON),
// its print routines read it, and the screen clears it when the print is
// done. The mouse half itself never writes it.
struct FieldMouseState {
    int print_icon_flag;
};
extern FieldMouseState field_mouse_state;

// One pass of the mouse half (edit_field's field_mouse_pass).
int run_field_mouse_pass(FieldEditorCall& call);

// True when a utility icon zone of a kind (ICON_MODULES_* / ICON_MODULE_*)
// answers in the current module.
bool icon_modules_fit(int modules);
// True on a print screen of the build (its print field codes, and module 4
// where the build says so).
bool field_print_screen();

// The key a click at x on the Tapbox row gives for a layout under the
// build's table, or 0 when no zone holds x.
int tapbox_click_key(int layout, int x);
// True when the Tapbox layout of the screen (key_icon_layout) has an F3 cap
// that the field answers, so the F3 key does what a click on the cap does.
bool tapbox_offers_f3();

// Where the lines of a day screen answer the mouse: the one table that the
// click and the hover balloons both read. Line j (0..7) of column c has its
// click box from x click_x0 + c * column_step to click_x1 + c * column_step,
// y first_y + pitch * j to that + click_height; its balloon answers over
// the band from x hover_x0 to hover_x1, y hover_y0 + pitch * j to that +
// hover_height (a line's band reaches down to the next line's top), in the
// second column from x hover_second_column_x on. Both ends are inside. The
// line number is 8c + j + 1.
struct DayLineZones {
    int columns;
    int column_step;
    int pitch;
    int first_y;
    int click_x0, click_x1, click_height;
    int hover_x0, hover_x1, hover_y0, hover_height;
    int hover_second_column_x;
};
constexpr int DAY_LINES_PER_COLUMN = 8;
constexpr DayLineZones CALENDAR_LINE_ZONES = {2, 290, 22, 115, 80, 310, 14, 80, 550, 115, 22, 316};
constexpr DayLineZones TICKLER_LINE_ZONES = {1, 0, 22, 108, 155, 560, 14, 145, 555, 105, 22, 0};

// The line whose click box holds (x, y), or 0.
int day_line_clicked(const DayLineZones& zones, int x, int y);
// The line whose balloon band holds (x, y), or 0.
int day_line_hovered(const DayLineZones& zones, int x, int y);

// The line of a day screen under (x, y): calendar 1..16, tickler 1..8;
// 0 when no line is there.
int calendar_line_at(int x, int y);
int tickler_line_at(int x, int y);

// The hover half: one pass at the pointer (x, y) with the balloon state in
// call.balloon_open (0 none).
void track_field_hover(FieldEditorCall& call, int x, int y);
// Closes the balloon the field has open.
void close_field_balloon(FieldEditorCall& call);

// Whose text a balloon shows: the standard balloons' (show_mouse_help,
// BALLOON_STANDARD), the day lines' (draw_calendar_line_balloon,
// draw_tickler_line_balloon, the same in every program), or a program's
// own, handed to field_balloon_hook.
enum FieldBalloonText {
    BALLOON_STANDARD,
    BALLOON_FORECASTER_KEYS,  // opens its own balloon
    BALLOON_FORECAST_GRID,    // the rest: drawn into an open frame (code 60)
    BALLOON_CALENDAR_LINE,
    BALLOON_TICKLER_LINE,
    BALLOON_EXPENSE_FORM,
    BALLOON_CALL_MEETING,
    BALLOON_CALL_SUMMARY,
};

// Hooks: every program defines these.
//
// A balloon of the program's own texts (kind BALLOON_FORECASTER_KEYS,
// BALLOON_FORECAST_GRID, BALLOON_EXPENSE_FORM .. BALLOON_CALL_SUMMARY) for
// the code at (x, y). Empty: nothing.
void field_balloon_hook(int kind, int code, int x, int y);
// The event transfer's click on a day line while marking or placing:
// returns 1 when the last marked event was placed. Empty: 0.
int transfer_line_click_hook(int line);
// The date pop-up of the expense form's and the call report's title click.
// Empty: nothing.
void title_date_popup_hook();
// The width of the date title the screen drew (day screens and the
// expense form). Every program runs the calendar and tickler days, so every
// filler gives at least day_date_title_width (date_popup.h). Empty: 0.
int date_title_width_hook();
// The left click on the call report's contact and product transfer icons:
// the program checks that the form's row takes the transfer (showing its
// refusal when not) and sets transfer_state (9999 contacts, 8888 products);
// 1 when the field is to end so that the form runs the transfer. Empty: 0,
// and the click does nothing.
int call_contact_transfer_hook();
int call_product_transfer_hook();
