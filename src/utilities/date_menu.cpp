// The date-selection menu's run: the year, month and day stages with their
// keys and clicks, the end-step checks of an expense range, the back-out,
// the switch icons and the balloons of the three areas.
#include <cctype>

#include "clock.h"
#include "help_viewer.h"
#include "date_helpers.h"
#include "date_menu.h"
#include "date_texts.h"
#include "day_flags.h"
#include "dialog_frames.h"
#include "day_number.h"
#include "edition.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "month_table.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "tapbox_row.h"
#include "trace.h"
#include "utility_state.h"

namespace {

constexpr int NO_WEEKDAY = 0xFFFF;

constexpr int ICON_TOP_Y0 = 45;
constexpr int ICON_TOP_Y1 = 73;
constexpr int BAND_Y0 = 305;
constexpr int BAND_Y1 = 333;
constexpr int KEY_ICON_Y0 = 300;
constexpr int KEY_ICON_Y1 = 331;

// Where the balloons of the areas open: over the side of the screen the
// pointer is not on.
constexpr int AREA_BALLOON_X = 420;
constexpr int AREA_BALLOON_Y = 150;
constexpr int DAY_BALLOON_X = 110;
constexpr int DAY_BALLOON_Y = 180;

enum InputKind { INPUT_KEY, INPUT_EXTENDED, INPUT_CLICK, INPUT_ESC_ICON };

struct MenuInput {
    int kind;
    int code;  // the character, or the scan code of an extended key
    int x, y;  // a click's place
};

// How a stage ended.
enum StageResult { STAGE_DONE, STAGE_BACK_OUT };

bool in_box(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

bool expense_range() {
    return module_state.module_id == MODULE_EXPENSE &&
           (module_state.range_step == RANGE_STEP_START || module_state.range_step == RANGE_STEP_END);
}

void close_area_balloon() {
    DateMenuState& m = date_menu_state;
    if (m.open_balloon == 0) return;
    show_mouse_help(BALLOON_CLOSE_CODE, module_state.balloon_x, module_state.balloon_y);
    m.open_balloon = 0;
}

// The balloons of the year, month and day areas while mouse help is on.
void track_area_balloons(int x, int y) {
    DateMenuState& m = date_menu_state;
    int code = 0;
    if (module_state.hover_help_switch == 1) {
        if (in_box(x, y, 35, 100, 335, 150))
            code = BALLOON_YEAR_AREA;
        else if (in_box(x, y, 35, 175, 335, 275))
            code = BALLOON_MONTH_AREA;
        else if (in_box(x, y, 380, 100, 607, 270))
            code = BALLOON_DAY_AREA;
    }
    if (code == m.open_balloon) return;
    close_area_balloon();
    if (code == 0) return;
    if (code == BALLOON_DAY_AREA)
        show_mouse_help(code, DAY_BALLOON_X, DAY_BALLOON_Y);
    else
        show_mouse_help(code, AREA_BALLOON_X, AREA_BALLOON_Y);
    m.open_balloon = code;
}

void track_switch_balloons(int x, int y) {
    DateMenuState& m = date_menu_state;
    if (module_state.module_id == MODULE_EXPENSE) {
        m.switch_hover = date_icon_hover_hook(x, y, m.switch_hover);
        return;
    }
    int balloon = 0;
    m.switch_hover = track_switch_icon_hover(x, y, m.switch_hover, &balloon);
}

void close_switch_balloon() {
    DateMenuState& m = date_menu_state;
    if (m.switch_hover == 0) return;
    show_mouse_help(BALLOON_CLOSE_CODE, module_state.balloon_x, module_state.balloon_y);
    m.switch_hover = 0;
}

// The top icons: the mouse-help switch, and the Tapbox switch cap (or,
// with the row off, the help icon there and the cap in the bottom band).
void draw_date_menu_icons() {
    draw_mouse_help_icon(module_state.hover_help_switch == 1 ? ICON_ON : ICON_OFF, 575, ICON_TOP_Y0);
    if (module_state.key_icon_switch == KEY_ICONS_OFF) {
        draw_help_icon(ICON_NORMAL, 525, ICON_TOP_Y0);
        draw_key_cap_icon(KEY_CAP_ON, expense_range() ? 300 : 575, BAND_Y0);
    } else {
        draw_key_cap_icon(KEY_CAP_OFF, 525, ICON_TOP_Y0);
    }
}

// The ESC and F10 key icons of the row, when the row is on the screen.
int key_icon_at(int x, int y) {
    if (!date_menu_state.key_row_drawn || module_state.key_icon_switch == KEY_ICONS_OFF) return 0;
    if (y < KEY_ICON_Y0 || y > KEY_ICON_Y1) return 0;
    const bool range = expense_range();
    if (range ? (x >= 79 && x <= 125) : (x >= 218 && x <= 264)) return KEY_ESC;
    if (range ? (x >= 224 && x <= 270) : (x >= 363 && x <= 409)) return SCAN_F10;
    return 0;
}

// Waits for the next key or click. The clicks on the switch icons are
// served here; the balloons follow the pointer while nothing is waiting.
MenuInput wait_for_input() {
    show_pointer();
    for (;;) {
        if (key_available()) {
            close_area_balloon();
            close_switch_balloon();
            MenuInput in{INPUT_KEY, read_key(), 0, 0};
            if (in.code == 0) {
                in.kind = INPUT_EXTENDED;
                in.code = read_key();
            }
            return in;
        }
        const int x = pointer_x();
        const int y = pointer_y();
        track_area_balloons(x, y);
        track_switch_balloons(x, y);
        // A click is taken where the left button came up; the driver
        // counts releases, so a quick click between two polls is not lost.
        const int px = pointer_release_x(0);
        if (module_state.release_count == 0) continue;
        const int py = pointer_release_y(0);
        close_area_balloon();
        close_switch_balloon();
        const int key = key_icon_at(px, py);
        if (key == KEY_ESC) return MenuInput{INPUT_ESC_ICON, KEY_ESC, px, py};
        if (key == SCAN_F10) return MenuInput{INPUT_EXTENDED, SCAN_F10, px, py};
        if (in_box(px, py, 525, ICON_TOP_Y0, 615, ICON_TOP_Y1) || in_box(px, py, 300, BAND_Y0, 340, BAND_Y1) ||
            in_box(px, py, 575, BAND_Y0, 615, BAND_Y1)) {
            const int state = module_state.hover_help_switch == 1 ? MOUSE_HELP_STATE_ON : MOUSE_HELP_STATE_OFF;
            click_date_menu_icons(px, py, state);
            show_pointer();
            continue;
        }
        return MenuInput{INPUT_CLICK, 0, px, py};
    }
}

void illegal_input() { show_message(MSG_ILLEGAL_INPUT); }

void show_help() {
    show_help_screens();
}

// Esc (or a click on the ESC key icon, which leaves mode_word alone).
void back_out(bool from_key_icon) {
    ModuleState& s = module_state;
    s.last_key = KEY_ESC;
    if (date_menu_state.key_row_drawn && s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_row(1, 3);
    if (!from_key_icon) s.mode_word = MODE_LEAVE;
    s.back_out_flag = BACK_OUT;
    compute_day_of_year();
    // The stages set a placeholder month and year, and a day of the caller
    // need not fit the month chosen before the back-out: the date left
    // behind is held to a real day.
    hold_current_date_in_range();
    s.marked_count = 0;
    s.transfer_state = 0;
    s.answer_word = DATE_MENU_BACK_OUT_ANSWER;
}

// The keys every stage shares beyond its own: Esc, F10, other function
// keys. Returns true when the key was one of them (a back-out is reported
// through *back).
bool common_key(const MenuInput& in, bool* back) {
    *back = false;
    if (in.kind == INPUT_ESC_ICON) {
        back_out(true);
        *back = true;
        return true;
    }
    if (in.kind == INPUT_KEY && in.code == KEY_ESC) {
        back_out(false);
        *back = true;
        return true;
    }
    if (in.kind == INPUT_EXTENDED) {
        if (in.code == SCAN_F10) show_help();
        return true;
    }
    return false;
}

void draw_placeholder_grid() {
    ModuleState& s = module_state;
    s.current_month = 1;
    s.year_index = 1;
    s.day_of_year = 1;
    gfx_fill_rect(381, 101, 606, 269, BOX_WHITE);
    draw_month_title(103);
    draw_weekday_header(400, 118);
    draw_day_grid(6, GRID_ROWS - 1, 0);
}

void draw_area_frames() {
    gfx_rect(35, 100, 335, 150, 5);
    gfx_rect(33, 98, 337, 152, 5);
    gfx_rect(35, 175, 335, 275, 5);
    gfx_rect(380, 100, 607, 270, 5);
}

StageResult year_stage() {
    ModuleState& s = module_state;
    DateMenuState& m = date_menu_state;
    for (;;) {
        draw_year_boxes(0, YEAR_BOXES - 1, 0, m.year_page);
        draw_month_boxes(0, MONTH_BOXES - 1, 0);
        draw_placeholder_grid();
        // The key row with its captions in every pass: the end-date pass
        // of a range is drawn on a fresh screen too, and its ESC icon
        // backs out as the key does.
        draw_date_menu_captions();
        if (s.range_step == RANGE_STEP_START || s.range_step == RANGE_STEP_END) range_caption_hook();
        clock_wait_ticks(9);
        int chosen_box = -1;
        while (chosen_box < 0) {
            const MenuInput in = wait_for_input();
            bool back = false;
            if (common_key(in, &back)) {
                if (back) return STAGE_BACK_OUT;
                continue;
            }
            int box = -1;
            if (in.kind == INPUT_KEY) {
                const int letter = std::toupper(in.code);
                if (letter >= 'A' && letter <= 'F')
                    box = letter - 'A';
                else
                    illegal_input();
            } else if (in.kind == INPUT_CLICK) {
                for (int b = 0; b < YEAR_BOXES; ++b) {
                    const int bx = 45 + 95 * (b % 3);
                    const int by = b < 3 ? 105 : 130;
                    if (in_box(in.x, in.y, bx, by, bx + 90, by + 15)) box = b;
                }
            }
            if (box < 0) continue;
            if (box == YEAR_BOXES - 1 && m.year_page < YEAR_PAGES - 1) {
                ++m.year_page;
                set_pointer_position(pointer_x(), pointer_y() + 16);
                draw_year_boxes(0, YEAR_BOXES - 1, 0, m.year_page);
                continue;
            }
            chosen_box = box;
        }
        const int year = year_box_index(m.year_page, chosen_box);
        if (s.range_step == RANGE_STEP_END && year < m.range_start_year) {
            show_message(MSG_RANGE_BASE);
            continue;
        }
        s.year_index = year;
        draw_year_boxes(chosen_box, chosen_box, 1, m.year_page);
        return STAGE_DONE;
    }
}

StageResult month_stage() {
    ModuleState& s = module_state;
    const DateMenuState& m = date_menu_state;
    for (;;) {
        const MenuInput in = wait_for_input();
        bool back = false;
        if (common_key(in, &back)) {
            if (back) return STAGE_BACK_OUT;
            continue;
        }
        int box = -1;
        if (in.kind == INPUT_KEY) {
            const int letter = std::toupper(in.code);
            if (letter >= 'A' && letter <= 'L')
                box = letter - 'A';
            else
                illegal_input();
        } else if (in.kind == INPUT_CLICK) {
            for (int b = 0; b < MONTH_BOXES; ++b) {
                const int bx = 45 + 95 * (b % 3);
                const int by = 180 + 25 * (b / 3);
                if (in_box(in.x, in.y, bx, by, bx + 90, by + 15)) box = b;
            }
        }
        if (box < 0) continue;
        if (s.range_step == RANGE_STEP_END && s.year_index == m.range_start_year && box + 1 < m.range_start_month) {
            show_message(MSG_RANGE_BASE + 1);
            continue;
        }
        s.current_month = box + 1;
        draw_month_boxes(box, box, 1);
        return STAGE_DONE;
    }
}

void mark_days() {
    switch (module_state.module_id) {
    case MODULE_CALENDAR: mark_calendar_days(); break;
    case MODULE_ACTIVITY_TICKLER: mark_tickler_days(); break;
    case MODULE_EXPENSE:
    case MODULE_SALES_CALL_REPORT: mark_record_days_hook(); break;
    default: break;
    }
}

// The checks of an expense range's end day against its start; the
// message shown, or 0 when the day is accepted. The order and the length
// are counted in calendar days: day numbers skip a number after a 29
// February and give 31 December and 1 January one number in some years.
int range_end_message() {
    const ModuleState& s = module_state;
    const DateMenuState& m = date_menu_state;
    const int edition = get_edition();
    const int start = calendar_day_count(m.range_start_year, m.range_start_day_of_year);
    const int end = calendar_day_count(s.year_index, s.day_of_year);
    if (end < start) return MSG_RANGE_BASE + 2;
    if (end > start + 6 && ((edition >= 200 && edition <= 499) || edition > 599)) return MSG_RANGE_BASE + 3;
    const int threshold =
        m.range_start_day_of_year + (s.year_index % 4 == 3 && s.day_of_year >= 60 ? 1 : 0);
    if (s.year_index >= m.range_start_year + 2 ||
        (s.year_index == m.range_start_year + 1 && s.day_of_year >= threshold))
        return MSG_RANGE_BASE + 4;
    return 0;
}

// The second key of a typed day that began with `first`: the day, 0 while
// it is not complete yet, -1 on a back-out.
int typed_day(int first) {
    const ModuleState& s = module_state;
    for (;;) {
        const MenuInput in = wait_for_input();
        if (in.kind == INPUT_ESC_ICON || (in.kind == INPUT_KEY && in.code == KEY_ESC)) {
            back_out(in.kind == INPUT_ESC_ICON);
            return -1;
        }
        if (in.kind == INPUT_CLICK) {
            const int day = day_at_point(in.x, in.y, date_menu_state.first_weekday, date_menu_state.last_row);
            if (day > 0) return day;
            continue;
        }
        const bool digit = in.kind == INPUT_KEY && in.code >= '0' && in.code <= '9';
        const bool cr = in.kind == INPUT_KEY && in.code == KEY_ENTER;
        if (!digit && !cr) {
            illegal_input();
            continue;
        }
        int day = first;
        if (digit && first <= 3) {
            day = 10 * first + (in.code - '0');
        } else if (digit && s.current_month == 2) {
            // A first digit of 4 to 9 in February waits for CR.
            illegal_input();
            continue;
        }
        // A day the month does not have is refused and the second key is
        // typed again.
        if (!day_fits_month(day, s.current_month, s.year_index)) {
            illegal_input();
            continue;
        }
        return day;
    }
}

StageResult day_stage() {
    ModuleState& s = module_state;
    DateMenuState& m = date_menu_state;
    mark_days();
    gfx_fill_rect(381, 101, 606, 269, BOX_WHITE);
    draw_area_frames();
    draw_month_title(103);
    draw_weekday_header(400, 118);
    // A year the table does not hold leaves the buffer as it was: its words
    // are marked first, so that a missing year is not drawn with the
    // weekdays of the year read before it.
    MonthTableRecord& table = utility_state.month_table_record;
    set_month_table_word(table.key, s.year_index);
    for (auto& word : table.first_weekday) set_month_table_word(word, NO_WEEKDAY);
    const int kept_back_out = s.back_out_flag;
    s.back_out_flag = 0;
    load_month_table();
    if (s.back_out_flag == BACK_OUT) {
        back_out(false);
        return STAGE_BACK_OUT;
    }
    s.back_out_flag = kept_back_out;
    m.first_weekday = month_table_word(table.first_weekday[s.current_month - 1]);
    if (m.first_weekday < 0 || m.first_weekday > 6) m.first_weekday = month_first_weekday(s.year_index, s.current_month);
    m.last_row = m.first_weekday <= 4 ? 4 : 5;
    draw_day_grid(m.first_weekday, m.last_row, 1);
    for (;;) {
        int day = 0;
        while (day == 0) {
            const MenuInput in = wait_for_input();
            bool back = false;
            if (common_key(in, &back)) {
                if (back) return STAGE_BACK_OUT;
                continue;
            }
            if (in.kind == INPUT_CLICK) {
                day = day_at_point(in.x, in.y, m.first_weekday, m.last_row);
                continue;
            }
            if (in.code >= '1' && in.code <= '9') {
                day = typed_day(in.code - '0');
                if (day < 0) return STAGE_BACK_OUT;
                continue;
            }
            illegal_input();
        }
        s.current_day = day;
        compute_day_of_year();
        compute_day_number();
        if (s.range_step == RANGE_STEP_END) {
            const int message = range_end_message();
            if (message != 0) {
                show_message(message);
                continue;
            }
        }
        const int cell = day - 1 + m.first_weekday;
        draw_day_cell(390 + 30 * (cell % 7), 130 + 23 * (cell / 7), day, CELL_CHOSEN_FILL, CELL_CHOSEN_FRAME);
        clock_wait_ticks(4);
        return STAGE_DONE;
    }
}

// The screen of the menu from its title: work area, help number, title,
// icons, frames.
void draw_menu_screen() {
    ModuleState& s = module_state;
    hide_pointer();
    fill_work_area(BOX_WHITE, 1);
    date_menu_state.key_row_drawn = 0;
    set_date_menu_help_number();
    draw_date_menu_title();
    draw_date_menu_icons();
    date_menu_state.saved_module_id = s.module_id;
    draw_area_frames();
    show_pointer();
}

}  // namespace

int click_date_menu_icons(int x, int y, int mouse_help_state) {
    ModuleState& s = module_state;
    hide_pointer();
    int state = mouse_help_state;
    const bool range = expense_range();
    const int band_x = range ? 300 : 575;
    if (in_box(x, y, 575, ICON_TOP_Y0, 615, ICON_TOP_Y1)) {
        if (state == MOUSE_HELP_STATE_ON) {
            close_area_balloon();
            s.hover_help_switch = 0;
            state = MOUSE_HELP_STATE_OFF;
        } else {
            s.hover_help_switch = 1;
            state = MOUSE_HELP_STATE_ON;
        }
        draw_mouse_help_icon(state == MOUSE_HELP_STATE_ON ? ICON_ON : ICON_OFF, 575, ICON_TOP_Y0);
        clock_wait_ticks(9);
    } else if (in_box(x, y, 525, ICON_TOP_Y0, 565, ICON_TOP_Y1) && s.key_icon_switch != KEY_ICONS_OFF) {
        s.key_icon_switch = KEY_ICONS_OFF;
        draw_key_cap_icon(KEY_CAP_ON, 525, ICON_TOP_Y0);
        gfx_fill_rect(11, 290, 629, 339, BOX_WHITE);
        date_menu_state.key_row_drawn = 0;
        draw_help_icon(ICON_NORMAL, 525, ICON_TOP_Y0);
        draw_key_cap_icon(KEY_CAP_ON, band_x, BAND_Y0);
        save_parameters(0, 0, 0, 0);
        s.answer_word = DATE_MENU_ROW_OFF_ANSWER;
        clock_wait_ticks(9);
    } else if (in_box(x, y, band_x, BAND_Y0, band_x + 40, BAND_Y1) && s.key_icon_switch == KEY_ICONS_OFF) {
        s.key_icon_switch = 0;
        gfx_fill_rect(11, 290, 629, 339, BOX_WHITE);
        gfx_fill_rect(525, ICON_TOP_Y0, 565, ICON_TOP_Y1, BOX_WHITE);
        draw_key_cap_icon(KEY_CAP_OFF, 525, ICON_TOP_Y0);
        draw_date_menu_captions();
        save_parameters(0, 0, 0, 0);
        clock_wait_ticks(9);
    }
    clock_wait_ticks(4);
    show_pointer();
    return state;
}

void select_date_menu() {
    ModuleState& s = module_state;
    DateMenuState& m = date_menu_state;
    m.saved_field_code = s.field_code;
    s.field_code = FIELD_DATE_SELECTION;
    m.open_balloon = 0;
    m.switch_hover = 0;
    set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
    m.year_page = 0;
    trace_event("date menu %s", date_menu_title_text());

    bool whole_menu = true;
    for (;;) {
        if (whole_menu) {
            draw_menu_screen();
            if (year_stage() == STAGE_BACK_OUT) return;
            if (month_stage() == STAGE_BACK_OUT) return;
        }
        if (day_stage() == STAGE_BACK_OUT) return;
        compute_day_of_year();
        if ((s.range_step == RANGE_STEP_START || s.range_step == RANGE_STEP_END) && s.module_id == MODULE_EXPENSE) {
            const int step = date_range_step_hook();
            if (step == 1) {
                whole_menu = false;
                continue;
            }
            if (step == 2) {
                whole_menu = true;
                continue;
            }
            s.module_id = m.saved_module_id;
        }
        break;
    }
    s.field_code = m.saved_field_code;
    trace_event("date menu picked %02d-%02d-%04d day %d", s.current_month, s.current_day,
                FIRST_YEAR + s.year_index - 1, s.day_number);
}
