// The weekly printout's date range, chosen in two passes of the
// date-selection menu (start date, then end date), through the menu's
// hook slots: the step after each chosen day, the caption and start date
// under the day area, the switch icons' balloons and the texts of the
// refused ranges.
#include "expense_range.h"

#include <cstdio>
#include <cstring>

#include "colours.h"
#include "date_helpers.h"
#include "date_menu.h"
#include "date_texts.h"
#include "dialog_frames.h"
#include "expense_form.h"
#include "expense_print.h"
#include "graphics.h"
#include "icon_row.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "text.h"
#include "trace.h"

namespace {

constexpr int CAPTION_FILL = 5;
constexpr int CAPTION_FRAME = 13;
constexpr int CAPTION_TEXT = 11;
constexpr int CAPTION_CENTRE_X = 495;
constexpr int START_DATE_Y = 307;

// Balloons of the switch icons while the menu runs.
constexpr int BALLOON_RANGE_MOUSE_HELP = 46;
constexpr int BALLOON_RANGE_CAP_TOP = 47;
constexpr int BALLOON_RANGE_CAP_BAND = 48;
constexpr int BALLOON_RANGE_HELP_ICON = 49;
constexpr int BALLOON_KEY_CAP_RANGE = 488;
constexpr int BALLOON_CLOSE = 1000;

bool in_box(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

bool choosing_range() {
    const int step = module_state.range_step;
    return step == RANGE_STEP_START || step == RANGE_STEP_END;
}

void use_body_font(int colour, int background) {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, background);
}

// "March  5, 1996": the month name with its blank, the day's tens digit
// from list entry 0 (a blank for 0), its units digit, ", " and the year.
void start_date_text(int month, int year_index, char* out, size_t size) {
    const char* date = module_state.list_slot_table[0].display_text;
    const char tens = date[3] == '0' || date[3] < '0' || date[3] > '9' ? ' ' : date[3];
    const char units = date[4] >= '0' && date[4] <= '9' ? date[4] : '0';
    std::snprintf(out, size, "%s%c%c, %s", month_name(month), tens, units, year_text(year_index));
}

void draw_start_date_of(int month, int year_index) {
    char text[48];
    start_date_text(month, year_index, text, sizeof text);
    hide_pointer();
    use_body_font(LINE_COLOUR, WHITE);
    text_draw(CAPTION_CENTRE_X - text_width(text) / 2, START_DATE_Y, text);
    show_pointer();
}

// A balloon at (x, y) while the pointer is inside the area and none is
// open; closed when the pointer has left the area.
int hover_area(bool inside, int open, int code, int x, int y) {
    if (inside && open == 0) {
        show_mouse_help(code, x, y);
        return code;
    }
    if (!inside && open == code) {
        show_mouse_help(BALLOON_CLOSE, x, y);
        return 0;
    }
    return open;
}

// "End Year must be the Same" / "or After the Start Year", each line's
// two pieces centred together.
void draw_two_piece_line(int centre, int y, const char* first, int first_colour, const char* second,
                         int second_colour) {
    const TextPiece pieces[] = {{first, first_colour}, {second, second_colour}};
    draw_pieces_centred(centre, y, pieces, 2);
}

}  // namespace

int range_day_count_of(int start_year, int start_day_of_year, int end_year, int end_day_of_year) {
    return calendar_day_count(end_year, end_day_of_year) - calendar_day_count(start_year, start_day_of_year) + 1;
}

int expense_range_step() {
    ModuleState& s = module_state;
    DateMenuState& m = date_menu_state;
    ExpenseRangeState& r = expense_range_state;
    if (!choosing_range()) return 0;
    const int entry = s.range_step == RANGE_STEP_START ? 0 : 1;
    char date[EXPENSE_DATE_SIZE];
    report_date_text(s.current_month, s.current_day, s.year_index, date);
    std::memset(s.list_slot_table[entry].display_text, 0, LIST_DISPLAY_SIZE);
    std::memcpy(s.list_slot_table[entry].display_text, date, EXPENSE_DATE_SIZE - 1);

    if (s.range_step == RANGE_STEP_START) {
        s.range_step = RANGE_STEP_END;
        compute_day_of_year();
        m.range_start_day_of_year = s.day_of_year;
        draw_range_start_date();
        m.range_start_year = s.year_index;
        m.range_start_month = s.current_month;
        r.range_start_day = s.current_day;
        m.range_start_day_number = s.day_number;
        s.day_number = 0;
        s.current_day = 0;
        s.current_month = 0;
        s.year_index = 0;
        hide_pointer();
        for (int i = 0; i <= 3; i++) gfx_fill_rect(380 + i, 100 - i, 607 - i, 270 + i, WHITE);
        set_pointer_position(620, 300);
        show_pointer();
        trace_event("expense range start %s", date);
        return 2;
    }

    // The end date.
    s.range_step = RANGE_STEP_CHOSEN;
    compute_day_of_year();
    const int count = range_day_count_of(m.range_start_year, m.range_start_day_of_year, s.year_index, s.day_of_year);
    if (count < 1) {
        // An end before the start is no range: the end day is asked again.
        show_message(MSG_RANGE_BASE + 2);
        s.range_step = RANGE_STEP_END;
        show_pointer();
        return 1;
    }
    r.range_day_count = count;
    s.module_id = m.saved_module_id;
    r.range_end_year = s.year_index;
    r.range_end_month = s.current_month;
    r.range_end_day = s.current_day;
    // The current date is the range's start again, whole.
    s.year_index = m.range_start_year;
    s.current_month = m.range_start_month;
    s.current_day = r.range_start_day;
    s.day_of_year = m.range_start_day_of_year;
    s.day_number = m.range_start_day_number;
    s.field_code = m.saved_field_code;
    trace_event("expense range end %s days %d", date, count);
    return 0;
}

int expense_range_hover(int x, int y, int open_balloon) {
    const ModuleState& s = module_state;
    int code = hover_area(in_box(x, y, 575, 45, 615, 73), open_balloon, BALLOON_RANGE_MOUSE_HELP, 490, 81);
    const bool row_off = s.key_icon_switch == KEY_ICONS_OFF;
    const bool over_top = in_box(x, y, 525, 45, 565, 73);
    code = hover_area(over_top, code, row_off ? BALLOON_RANGE_HELP_ICON : BALLOON_RANGE_CAP_TOP, 460, 81);
    if (key_available() || !row_off) return code;
    if (choosing_range())
        code = hover_area(in_box(x, y, 300, 305, 340, 333), code, BALLOON_KEY_CAP_RANGE, 245, 245);
    else
        code = hover_area(in_box(x, y, 575, 305, 615, 333), code, BALLOON_RANGE_CAP_BAND, 490, 245);
    return code;
}

void draw_range_caption() {
    const ModuleState& s = module_state;
    hide_pointer();
    gfx_fill_rect(390, 281, 596, 299, CAPTION_FILL);
    gfx_rect(391, 282, 595, 298, CAPTION_FRAME);
    use_body_font(CAPTION_TEXT, CAPTION_FILL);
    const char* caption = "Expense Report Start Date";
    text_draw(CAPTION_CENTRE_X - text_width(caption) / 2, 283, caption);
    show_pointer();
    // In the end pass the chosen start stays in sight under the caption.
    if (s.range_step == RANGE_STEP_END)
        draw_start_date_of(date_menu_state.range_start_month, date_menu_state.range_start_year);
}

void draw_range_start_date() { draw_start_date_of(module_state.current_month, module_state.year_index); }

void range_message_text(int box_x, int box_y, int number) {
    if (number < MSG_RANGE_BASE || number > MSG_RANGE_BASE + 4) return;
    beep_twice();
    use_big_font();
    draw_text_centred(320, box_y + 15, "Error", RED);
    use_line_font();
    const int centre = box_x + 115;
    if (number <= MSG_RANGE_BASE + 2) {
        static const char* const UNITS[] = {"Year", "Month", "Day"};
        const char* unit = UNITS[number - MSG_RANGE_BASE];
        char end[16], start[16];
        std::snprintf(end, sizeof end, "End %s", unit);
        std::snprintf(start, sizeof start, "Start %s", unit);
        draw_two_piece_line(centre, box_y + 36, end, RED, " must be the Same", LINE_COLOUR);
        draw_two_piece_line(centre, box_y + 51, "or After the ", LINE_COLOUR, start, RED);
        return;
    }
    draw_text_centred(320, box_y + 36, "Expense Report must be", LINE_COLOUR);
    draw_two_piece_line(centre, box_y + 51, number == MSG_RANGE_BASE + 3 ? "1 Week" : "1 Year", RED, " or Less",
                        LINE_COLOUR);
}
