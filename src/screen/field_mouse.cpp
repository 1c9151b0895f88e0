// The mouse half of the field editor: the clicks of one pass.
//
// A pass reads the left button, the right button, x and y. A click is
// either a button found down (the half then waits for its release, so a
// held button acts once) or a release the driver counted since the last
// pass (a click quicker than one pass is not lost). A zone that finds a
// line or a cell takes the place where the button came up.
#include "field_mouse.h"

#include <cstring>

#include "clock.h"
#include "edition.h"
#include "files.h"
#include "graphics.h"
#include "icon_row.h"
#include "icon_rows.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "messages.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_driver.h"
#include "parameters.h"
#include "printer.h"
#include "tapbox_row.h"

// Turns the mouse state of one pass into at most one click and acts on it by place, by the field
// being edited and by the program's build table. run_field_mouse_pass samples the buttons, settles
// press and release places, closes an open balloon, then goes to left_click, right_click or the
// hover tracking. A zone leaves its result in module_state (chosen_row, field_exit_status,
// last_key and others) and returns a FIELD_MOUSE_ code that tells the editor to go on, end or hand
// the field back. Form handlers answer -1 for no match, so that left_click can try the common
// icons. Hooks that a program may not link are tested for null before they are called.
FieldMouseState field_mouse_state{};

namespace {

constexpr int TOP_Y0 = 45, TOP_Y1 = 73;
constexpr int BAND_Y0 = 305, BAND_Y1 = 333;
constexpr int ICON_SPAN = 40;
constexpr int TAPBOX_Y0 = 300, TAPBOX_Y1 = 334;
constexpr int SWITCH_X0 = 535, SWITCH_X1 = 575;  // the OFF key, or the help icon
constexpr int MOUSE_HELP_X0 = 585, MOUSE_HELP_X1 = 625;
constexpr int PRINTER_X0 = 485, PRINTER_X1 = 525;
constexpr int TRANSFER_X0 = 15, TRANSFER_X1 = 95;
constexpr uint32_t SWITCH_PAUSE = 9;
constexpr uint32_t TITLE_PAUSE = 12;
constexpr uint32_t PRINTER_HOLD = 18;
constexpr int PRINT_SCOPE = 10;

// Both corners belong to the zone, so neighbouring zones must not share an edge or the one tested
// first takes it.
bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
bool on_top_row(int x, int y, int x0, int x1) { return inside(x, y, x0, TOP_Y0, x1, TOP_Y1); }
bool row_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

// A range test over 711 to 812, not a list: a new field code placed between the calendar and
// tickler codes would be handled as a day field too.
bool day_field(int code) { return code >= FIELD_CALENDAR_NEW && code <= FIELD_TICKLER_STORED; }

// A count of 0 gives false without reading codes, so a build with no such fields can leave its
// list empty.
bool listed(const int* codes, int count, int code) {
    for (int i = 0; i < count; ++i)
        if (codes[i] == code) return true;
    return false;
}


bool f3_refused() {
    const FieldMouseBuild& b = field_mouse_build;
    if (b.f3_refusal_in_module_4 && module_state.module_id == MODULE_SALES_FORECASTER) return true;
    return listed(b.f3_refusal_fields, b.f3_refusal_count, module_state.field_code);
}

bool transfer_running() {
    int t = module_state.transfer_state;
    return t == TRANSFER_CALENDAR_MARKING || t == TRANSFER_CALENDAR_PLACING || t == TRANSFER_TICKLER_MARKING ||
           t == TRANSFER_TICKLER_PLACING;
}

// The placing half of a transfer; in it the Tapbox row of the day layouts ignores clicks.
bool placing() {
    int t = module_state.transfer_state;
    return t == TRANSFER_CALENDAR_PLACING || t == TRANSFER_TICKLER_PLACING;
}

// The marking half of a transfer; only in it does a click on F9 act on a day field, and a second
// click on the transfer icon is ignored.
bool marking() {
    int t = module_state.transfer_state;
    return t == TRANSFER_CALENDAR_MARKING || t == TRANSFER_TICKLER_MARKING;
}

// Icon numbers start at 1 and the words in module_state at 0. The slot indexes both utility_active
// and utility_key_caps, so the two arrays must keep the same order.
int utility_slot(int icon) { return icon - 1; }

int utility_scan(int icon) {
    switch (icon) {
        case UTILITY_ICON_TICKLER: return SCAN_F12;
        case UTILITY_ICON_CALENDAR: return SCAN_F11;
        default: return SCAN_F5;
    }
}

// The icon's zone under the pointer: the top row with the Tapbox row on,
// the bottom band with it off.
bool over_icon(int x, int y, int top_x, int band_x) {
    if (row_off()) return inside(x, y, band_x, BAND_Y0, band_x + ICON_SPAN, BAND_Y1);
    return on_top_row(x, y, top_x, top_x + ICON_SPAN);
}

// The title's highlight: a colour-13 frame round it, held a moment.
void highlight_title(int x0, int y0, int x1, int y1) {
    // The pointer is hidden while drawing, as elsewhere here, so that it is not caught in the
    // changed pixels. The frame is not taken off again here; that is left to whatever redraws the
    // title.
    hide_pointer();
    gfx_set_page(0);
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_rect(x0, y0, x1, y1, 13);
    show_pointer();
    clock_wait_ticks(TITLE_PAUSE);
}

int title_width() { return date_title_width_hook(); }

void flip_icon(int icon, int word) {
    int& flag = module_state.utility_key_caps[word];
    flag = flip_utility_icon(flag, icon);
}

void redraw_rows() { redraw_icon_rows(module_state.key_icon_switch, 0); }

// Day-line click; x, y where the button went down, rx, ry where it came up.
int day_line_click(FieldEditorCall& call, bool calendar, int x, int y, int rx, int ry) {
    ModuleState& s = module_state;
    int w = title_width();
    if (w > 0 && inside(x, y, 320 - w / 2, 83, 320 + w / 2, 97)) {
        highlight_title(320 - w / 2, 83, 320 + w / 2, 97);
        s.previous_field_flag = PREVIOUS_DATE_TITLE;
        return FIELD_MOUSE_HANDED_BACK;
    }
    int line = calendar ? calendar_line_at(rx, ry) : tickler_line_at(rx, ry);
    if (line == 0) return FIELD_MOUSE_NOTHING;
    if (transfer_running()) {
        if (transfer_line_click_hook(line) != 1) return FIELD_MOUSE_NOTHING;
        // The last event placed: returned as the F9 key.
        s.last_key = SCAN_F9;
        s.field_exit_status = FIELD_STATUS_KEY;
        return FIELD_MOUSE_HANDED_BACK;
    }
    int current = calendar ? calendar_line_at(call.x_left, call.y) : tickler_line_at(call.x_left, call.y);
    if (line == current) return FIELD_MOUSE_NOTHING;
    s.chosen_row = line;
    s.field_exit_status = FIELD_STATUS_PICKED;
    return FIELD_MOUSE_HANDED_BACK;
}

int forecast_grid_click(int rx, int ry) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            if (inside(rx, ry, 30 + 100 * c, 135 + 35 * r, 120 + 100 * c, 145 + 35 * r)) {
                // Counts from 0, unlike the other forms' rows, which start at 1. A release at
                // (250, 175) lies in column 2 (230 to 320) and row 1 (170 to 180), giving 6 * 1 +
                // 2 = 8.
                module_state.chosen_row = 6 * r + c;
                module_state.field_exit_status = FIELD_STATUS_PICKED;
                return FIELD_MOUSE_ENDED;
            }
    return FIELD_MOUSE_NOTHING;
}

// Both words belong together: FIELD_STATUS_PICKED marks the end of the field as a choice by mouse,
// and chosen_row says which field comes next.
void pick(int row) {
    module_state.chosen_row = row;
    module_state.field_exit_status = FIELD_STATUS_PICKED;
}

// The field's text and cursor, kept for the field to go on with them
// after a box or pop-up over the form.
void keep_interrupted_field(const FieldEditorCall& call) {
    ModuleState& s = module_state;
    s.interrupted_cursor_x = call.cursor_x;
    s.interrupted_index = call.index;
    std::memset(s.interrupted_text, 0, sizeof s.interrupted_text);
    std::memcpy(s.interrupted_text, s.edit_buffer, sizeof s.interrupted_text - 1);
}

// The expense form's zones; -1 when none matched.
int expense_click(FieldEditorCall& call, int x, int y, int rx, int ry) {
    ModuleState& s = module_state;
    int code = s.field_code;
    if (code == FIELD_PERSONAL_INFO) {
        for (int g = 0; g < 4; ++g)
            if (inside(rx, ry, 110, 120 + 35 * g, 315, 134 + 35 * g)) {
                pick(g + 1);
                return FIELD_MOUSE_ENDED;
            }
        return -1;
    }
    if (code != FIELD_EXPENSE_ENTER && code != FIELD_EXPENSE_EDIT) return -1;
    int w = title_width();
    if (w > 0 && inside(x, y, EXPENSE_TITLE_LEFT, 83, EXPENSE_TITLE_LEFT + 4 + w, 97)) {
        highlight_title(EXPENSE_TITLE_LEFT, 83, EXPENSE_TITLE_LEFT + 4 + w, 97);
        field_hide_cursor(call);
        keep_interrupted_field(call);
        title_date_popup_hook();
        s.previous_field_flag = PREVIOUS_DATE_POPUP;
        return FIELD_MOUSE_ENDED;
    }
    if (s.module_id == MODULE_EXPENSE && inside(x, y, 172, 168, 198, 186)) {
        hide_pointer();
        draw_rate_box(9, 172, 168);
        show_pointer();
        keep_interrupted_field(call);
        s.entry_mode = ENTRY_INTERRUPTED;
        return FIELD_MOUSE_HANDED_BACK;
    }
    for (int i = 0; i < 2; ++i)
        for (int e = 0; e < 9; ++e)
            if (inside(rx, ry, 145 + 310 * i, 109 + 20 * e, 280 + 310 * i, 123 + 20 * e)) {
                pick(9 * i + e + 1);
                return FIELD_MOUSE_ENDED;
            }
    return -1;
}

// The call report form's zones; -1 when none matched.
int call_report_click(int x, int y, int rx, int ry) {
    ModuleState& s = module_state;
    int code = s.field_code;
    bool page1 = code == FIELD_CALL_PAGE1_NEW || code == FIELD_CALL_PAGE1_STORED;
    bool page2 = code == FIELD_CALL_PAGE2_NEW || code == FIELD_CALL_PAGE2_STORED;
    if (!page1 && !page2) return -1;
    if (page1 && inside(x, y, 172, 104, 375, 117)) {
        highlight_title(171, 105, 374, 117);
        title_date_popup_hook();
        s.previous_field_flag = PREVIOUS_DATE_POPUP;
        return FIELD_MOUSE_ENDED;
    }
    const bool transfers = call_report_transfers_offered();
    if (transfers && page1 && inside(x, y, 25, 150, 105, 178))
        return call_contact_transfer_hook() == 1 ? FIELD_MOUSE_ENDED : FIELD_MOUSE_NOTHING;
    if (transfers && page1 && inside(x, y, 25, 182, 105, 210))
        return call_product_transfer_hook() == 1 ? FIELD_MOUSE_ENDED : FIELD_MOUSE_NOTHING;
    if (page1) {
        if (inside(rx, ry, 170, 261, 590, 275)) {
            pick(13);
            return FIELD_MOUSE_ENDED;
        }
        for (int a = 0; a < 6; ++a) {
            if (inside(rx, ry, 170, 129 + 22 * a, 375, 143 + 22 * a)) {
                pick(2 * a + 1);
                return FIELD_MOUSE_ENDED;
            }
            if (inside(rx, ry, 385, 129 + 22 * a, 590, 143 + 22 * a)) {
                pick(2 * a + 2);
                return FIELD_MOUSE_ENDED;
            }
        }
        return -1;
    }
    for (int a = 0; a < 9; ++a)
        if (inside(rx, ry, 170, 104 + 21 * a, 590, 118 + 21 * a)) {
            pick(a + 1);
            return FIELD_MOUSE_ENDED;
        }
    return -1;
}

// The printer icon clicked: from the top row with the Tapbox row off (or in
// a build that always does) the print-to-file handling of printer_flag;
// otherwise the plain print request. The field ends on F2 and edit_field
// tells the screen a print was asked for (FIELD_PRINTER_ICON); the screen's
// mode and its words are left to the screen.
int printer_click(bool top_row) {
    ModuleState& s = module_state;
    const bool file_handling = field_mouse_build.print_to_file_handling || (top_row && row_off());
    if (file_handling) {
        if (s.printer_flag == 0) {
            s.printer_flag = 2;
        } else if (s.printer_flag == 1) {
            hide_pointer();
            draw_printer_icon(PRINTER_ICON_PRESSED, PRINTER_ICON_X, PRINTER_ICON_Y);
            show_pointer();
            clock_wait_ticks(PRINTER_HOLD);
        }
    } else {
        hide_pointer();
        draw_printer_icon(PRINTER_ICON_PRESSED, PRINTER_ICON_X, PRINTER_ICON_Y);
        show_pointer();
        s.report_scope = PRINT_SCOPE;
    }
    s.field_exit_status = FIELD_STATUS_KEY;
    s.last_key = SCAN_F2;
    return FIELD_MOUSE_PRINTER;
}

int mouse_help_click() {
    ModuleState& s = module_state;
    hide_pointer();
    if (s.hover_help_switch == 1) {
        s.hover_help_switch = 0;
        // In the place the screen drew it (x 575 or 585), not beside it.
        draw_mouse_help_icon(ICON_OFF, mouse_help_icon_x(), TOP_Y0);
        show_mouse_help(BALLOON_CLOSE, s.balloon_x, s.balloon_y);
    } else {
        s.hover_help_switch = 1;
        draw_mouse_help_icon(ICON_ON, mouse_help_icon_x(), TOP_Y0);
    }
    show_pointer();
    clock_wait_ticks(SWITCH_PAUSE);
    return FIELD_MOUSE_NOTHING;
}

int tapbox_switch_click(int value) {
    // Set first because redraw_rows reads the switch to decide which row to draw. The field goes
    // on afterwards with its text untouched.
    module_state.key_icon_switch = value;
    save_parameters(0, 0, 0, 0);
    redraw_rows();
    clock_wait_ticks(SWITCH_PAUSE);
    return FIELD_MOUSE_NOTHING;
}

int tapbox_click(FieldEditorCall& call, int x) {
    ModuleState& s = module_state;
    int layout = s.key_icon_layout;
    if ((layout == KEY_LAYOUT_DAY || layout == KEY_LAYOUT_DAY_EDIT) && placing()) return FIELD_MOUSE_NOTHING;
    int key = tapbox_click_key(layout, x);
    if (key == 0) return FIELD_MOUSE_NOTHING;
    // A no_f1_field of 0 means the build has no such field, so 0 cannot name one.
    if (key == TAPBOX_KEY_F1 && field_mouse_build.no_f1_field != 0 && s.field_code == field_mouse_build.no_f1_field)
        return FIELD_MOUSE_NOTHING;
    if (key == SCAN_F3 && f3_refused()) {
        // The cursor cell is off the screen while the message shows and is drawn again after, so
        // its saved pixels match what lies under it.
        field_hide_cursor(call);
        show_message(MSG_ILLEGAL_INPUT);
        field_show_cursor(call);
        return FIELD_MOUSE_NOTHING;
    }
    // Help is served inside the field: it returns before last_key and field_exit_status are set,
    // so the field goes on.
    if (key == SCAN_F10) {
        field_help_key(call);
        return FIELD_MOUSE_NOTHING;
    }
    if (key == SCAN_F9 && day_field(s.field_code)) {
        // As the key: nothing without a transfer begun; the transfer's end
        // with nothing marked; marked lines are handed on like F2.
        if (!marking()) return FIELD_MOUSE_NOTHING;
        if (s.marked_count == 0) {
            end_event_transfer();
            return FIELD_MOUSE_ENDED;
        }
        s.entry_mode = ENTRY_NORMAL;
    }
    // As the F2 key, a click on F2 leaves the normal entry mode.
    if (key == TAPBOX_KEY_F2) s.entry_mode = ENTRY_NORMAL;
    s.last_key = key;
    s.field_exit_status = FIELD_STATUS_KEY;
    int code = s.field_code;
    // For these three fields the click ends the field without the key's pressed and raised
    // animation, and the cursor is not taken off here.
    if (code != FIELD_TRANSFER_DIGITS && code != FIELD_MILES && code != FIELD_IMPORT_NAME) {
        field_hide_cursor(call);
        animate_tapbox_key(key);
    }
    return FIELD_MOUSE_ENDED;
}

int left_click(FieldEditorCall& call, int x, int y, int rx, int ry) {
    ModuleState& s = module_state;
    const FieldMouseBuild& b = field_mouse_build;
    int code = s.field_code;
    if ((code == FIELD_CALENDAR_NEW || code == FIELD_CALENDAR_STORED) && inside(x, y, 80, 80, 600, 283))
        return day_line_click(call, true, x, y, rx, ry);
    if ((code == FIELD_TICKLER_NEW || code == FIELD_TICKLER_STORED) && inside(x, y, 150, 80, 585, 276))
        return day_line_click(call, false, x, y, rx, ry);
    if (b.forecast_zones && code == FIELD_FORECAST_MONTHLY && inside(x, y, 30, 135, 620, 185))
        return forecast_grid_click(rx, ry);
    if (b.expense_zones) {
        int r = expense_click(call, x, y, rx, ry);
        if (r >= 0) return r;
    }
    if (b.call_report_zones) {
        int r = call_report_click(x, y, rx, ry);
        if (r >= 0) return r;
    }
    if (day_field(code) && on_top_row(x, y, TRANSFER_X0, TRANSFER_X1)) {
        // A second start while lines are being marked changes nothing.
        if (!marking()) start_event_transfer(call);
        return FIELD_MOUSE_NOTHING;
    }
    bool printer_top = on_top_row(x, y, PRINTER_X0, PRINTER_X1);
    if (field_print_screen() && (printer_top || (row_off() && inside(x, y, 345, 303, 385, 318)))) {
        field_hide_cursor(call);
        return printer_click(printer_top);
    }
    // The switch's click area, and the icon itself where the screen drew
    // it further left.
    if (on_top_row(x, y, MOUSE_HELP_X0, MOUSE_HELP_X1) ||
        on_top_row(x, y, mouse_help_icon_x(), mouse_help_icon_x() + ICON_SPAN))
        return mouse_help_click();
    if (row_off() && inside(x, y, MOUSE_HELP_X0, BAND_Y0, MOUSE_HELP_X1, BAND_Y1)) return tapbox_switch_click(0);
    if (!row_off() && on_top_row(x, y, SWITCH_X0, SWITCH_X1)) return tapbox_switch_click(KEY_ICONS_OFF);
    if (row_off() && on_top_row(x, y, SWITCH_X0, SWITCH_X1)) {
        field_help_key(call);
        return FIELD_MOUSE_NOTHING;
    }
    for (int i = 0; i < b.icons->click_count; ++i) {
        const UtilityIconZone& z = b.icons->clicks[i];
        if (!icon_modules_fit(z.modules) || !over_icon(x, y, z.top_x, z.band_x)) continue;
        if (s.utility_active[utility_slot(z.icon)] != 0) return FIELD_MOUSE_NOTHING;
        field_utility_key(call, utility_scan(z.icon));
        return FIELD_MOUSE_NOTHING;
    }
    if (!row_off() && y >= TAPBOX_Y0 && y <= TAPBOX_Y1) return tapbox_click(call, x);
    return FIELD_MOUSE_NOTHING;
}

void right_click(int x, int y) {
    const FieldMouseBuild& b = field_mouse_build;
    int code = module_state.field_code;
    if (on_top_row(x, y, PRINTER_X0, PRINTER_X1)) {
        if (field_print_screen()) toggle_printer(PRINT_KIND_PRODUCT);
        return;
    }
    for (int i = 0; i < b.icons->flip_count; ++i) {
        const UtilityIconZone& z = b.icons->flips[i];
        if (!icon_modules_fit(z.modules) || !over_icon(x, y, z.top_x, z.band_x)) continue;
        flip_icon(z.icon, utility_slot(z.icon));
        return;
    }
    if (day_field(code) && on_top_row(x, y, TRANSFER_X0, TRANSFER_X1)) {
        flip_icon(UTILITY_ICON_TRANSFER, 3);
        return;
    }
    if (b.call_report_zones && (code == FIELD_CALL_PAGE1_NEW || code == FIELD_CALL_PAGE1_STORED)) {
        if (inside(x, y, 25, 150, 105, 178)) flip_icon(5, 4);
        if (inside(x, y, 25, 182, 105, 210)) flip_icon(6, 5);
    }
}

// The release of a button found down, waited for (each poll sleeps), and
// its count taken so that it is not read again as a click.
void wait_for_release(int button, int& rx, int& ry) {
    while ((button == 0 ? left_button_down() : right_button_down()) == 1) {
    }
    int count = 0;
    mouse_release_data(button, count, rx, ry);
}

// A release the driver counted since the last query: true, with its place.
// Count and place come from one query, so a second click that arrives
// meanwhile is left for the next pass.
bool counted_release(int button, int& rx, int& ry) {
    int count = 0;
    mouse_release_data(button, count, rx, ry);
    module_state.release_count = count;
    return count > 0;
}

}  // namespace

bool field_print_screen() {
    const FieldMouseBuild& b = field_mouse_build;
    if (b.print_in_module_4 && module_state.module_id == MODULE_SALES_FORECASTER) return true;
    return listed(b.print_fields, b.print_field_count, module_state.field_code);
}

bool icon_modules_fit(int modules) {
    int m = module_state.module_id;
    switch (modules) {
        case ICON_MODULES_NOT_2_7_8:
            return m != MODULE_PHONE_LIST && m != MODULE_CALENDAR && m != MODULE_ACTIVITY_TICKLER;
        case ICON_MODULE_7_ONLY: return m == MODULE_CALENDAR;
        case ICON_MODULE_8_ONLY: return m == MODULE_ACTIVITY_TICKLER;
        case ICON_MODULES_NOT_7: return m != MODULE_CALENDAR;
        case ICON_MODULES_NOT_8: return m != MODULE_ACTIVITY_TICKLER;
        default: return m != MODULE_CALENDAR && m != MODULE_ACTIVITY_TICKLER;
    }
}

bool tapbox_offers_f3() {
    const FieldMouseBuild& b = field_mouse_build;
    for (int r = 0; r < b.tapbox_run_count; ++r) {
        const TapboxZoneRun& run = b.tapbox_runs[r];
        for (int i = 0; i < run.count; ++i) {
            const TapboxClickZone& z = run.zones[i];
            if (z.layout == module_state.key_icon_layout && z.key == SCAN_F3) return !f3_refused();
        }
    }
    return false;
}

int tapbox_click_key(int layout, int x) {
    const FieldMouseBuild& b = field_mouse_build;
    for (int r = 0; r < b.tapbox_run_count; ++r) {
        const TapboxZoneRun& run = b.tapbox_runs[r];
        for (int i = 0; i < run.count; ++i) {
            const TapboxClickZone& z = run.zones[i];
            if (z.layout == layout && x >= z.x0 && x <= z.x1) return z.key;
        }
    }
    return 0;
}

int day_line_clicked(const DayLineZones& z, int x, int y) {
    for (int c = 0; c < z.columns; ++c)
        for (int j = 0; j < DAY_LINES_PER_COLUMN; ++j) {
            const int x0 = z.click_x0 + z.column_step * c, y0 = z.first_y + z.pitch * j;
            if (inside(x, y, x0, y0, z.click_x1 + z.column_step * c, y0 + z.click_height))
                return DAY_LINES_PER_COLUMN * c + j + 1;
        }
    return 0;
}

int day_line_hovered(const DayLineZones& z, int x, int y) {
    for (int j = 0; j < DAY_LINES_PER_COLUMN; ++j) {
        const int y0 = z.hover_y0 + z.pitch * j;
        if (!inside(x, y, z.hover_x0, y0, z.hover_x1, y0 + z.hover_height)) continue;
        const int column = z.columns > 1 && x >= z.hover_second_column_x ? 1 : 0;
        return DAY_LINES_PER_COLUMN * column + j + 1;
    }
    return 0;
}

int calendar_line_at(int x, int y) { return day_line_clicked(CALENDAR_LINE_ZONES, x, y); }

int tickler_line_at(int x, int y) { return day_line_clicked(TICKLER_LINE_ZONES, x, y); }

void close_field_balloon(FieldEditorCall& call) {
    if (call.balloon_open == 0) return;
    show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
    call.balloon_open = 0;
}

int run_field_mouse_pass(FieldEditorCall& call) {
    int left = left_button_down();
    int right = right_button_down();
    // One query for both: the hover's box is where the pointer stands, not
    // the x of one place and the y of the next.
    int x = 0, y = 0;
    pointer_position(x, y);
    int rx = x, ry = y;
    bool left_click_seen = left == 1;
    bool right_click_seen = false;
    // A button found down is judged where it went down: the pointer may
    // have moved on between the queries or while the release is waited for.
    int presses = 0;
    if (left_click_seen) {
        mouse_press_data(MOUSE_LEFT, presses, x, y);
        wait_for_release(0, rx, ry);
    } else if (counted_release(0, rx, ry)) {
        left_click_seen = true;
        x = rx;
        y = ry;
    } else if (right == 1) {
        right_click_seen = true;
        mouse_press_data(MOUSE_RIGHT, presses, x, y);
        int dummy_x = 0, dummy_y = 0;
        wait_for_release(1, dummy_x, dummy_y);
    } else if (counted_release(1, rx, ry)) {
        right_click_seen = true;
        x = rx;
        y = ry;
    }
    if ((left_click_seen || right_click_seen) && call.balloon_open != 0) close_field_balloon(call);
    if (left_click_seen) return left_click(call, x, y, rx, ry);
    if (right_click_seen) {
        right_click(x, y);
        return FIELD_MOUSE_NOTHING;
    }
    // The hover gives way to a key already waiting: the key is read first
    // (and closes any open balloon), no balloon opens over it.
    if (key_queue_length() > 0) return FIELD_MOUSE_NOTHING;
    if (module_state.hover_help_switch == 1 || call.balloon_open != 0) track_field_hover(call, x, y);
    return FIELD_MOUSE_NOTHING;
}
