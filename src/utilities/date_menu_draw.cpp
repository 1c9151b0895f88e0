// The date-selection menu's drawing: title, help screen number, year and
// month boxes, the day area's heading, weekday letters and day cells, and
// the key row's captions.
#include <cstdio>
#include <cstring>

#include "colours.h"
#include "date_menu.h"
#include "date_texts.h"
#include "dialog_frames.h"
#include "edition.h"
#include "graphics.h"
#include "message_boxes.h"
#include "module_state.h"
#include "month_table.h"
#include "tapbox_row.h"
#include "text.h"
#include "utility_state.h"

// Draws the date menu's parts from the current module state, and converts between grid cells, day
// numbers and year indexes for whoever calls it. Each text is drawn through one helper that resets
// font, face, spacing, alignment and colour, so no routine relies on the text settings another
// left behind. The day grid and the point lookup share one cell geometry and one day formula, and
// have to be given the same first weekday and last row to agree. The title text is built in the
// shared state below, so a later build overwrites the earlier one.
DateMenuState date_menu_state;

namespace {

constexpr int TITLE_X = 320;
constexpr int TITLE_Y = 50;
constexpr int BOX_WIDTH = 90;
constexpr int BOX_HEIGHT = 15;
constexpr int LETTER_COLOUR = 11;
constexpr int PLAIN_TEXT_COLOUR = 13;
constexpr int CELL_WIDTH = 26;
constexpr int CELL_HEIGHT = 20;
constexpr int CAPTION_Y = 291;

// Has to run before text_width as well as before text_draw, because the measured width depends on
// the font, face and spacing set here.
void use_font(int font, int face, int spacing, int colour) {
    text_set_font(&module_state.fonts[font]);
    text_set_face(face);
    text_set_spacing(spacing);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// Needs out to be terminated already, since the end is found with strlen. A piece that does not
// fit is cut at size - 1 characters and the text stays terminated; a full buffer is left as it is.
void append(char* out, size_t size, const char* piece) {
    const size_t used = std::strlen(out);
    if (used + 1 >= size) return;
    std::snprintf(out + used, size - used, "%s", piece);
}

// A range_step of 25 or 30 counts here only in the expense module, so the captions keep their
// normal places when another module runs with such a value.
bool expense_range() {
    return module_state.module_id == MODULE_EXPENSE &&
           (module_state.range_step == RANGE_STEP_START || module_state.range_step == RANGE_STEP_END);
}

// One box of the year or month area with its letter and text.
void draw_letter_box(int x, int y, char letter, const char* text, int chosen) {
    const int fill = chosen ? CELL_CHOSEN_FILL : CELL_PLAIN_FILL;
    const int frame = chosen ? CELL_CHOSEN_FRAME : CELL_PLAIN_FRAME;
    gfx_fill_rect(x, y, x + BOX_WIDTH, y + BOX_HEIGHT, fill);
    gfx_rect(x, y, x + BOX_WIDTH, y + BOX_HEIGHT, frame);
    const char letter_text[2] = {letter, '\0'};
    use_font(FONT_HLV13, TEXT_FACE_PLAIN, 0, chosen ? CELL_CHOSEN_FRAME : LETTER_COLOUR);
    const int tx = x + 5;
    const int ty = y + 1;
    text_draw(tx, ty, letter_text);
    // The letter and the rest differ in colour on a plain box, so they are drawn separately. The
    // width is taken while the letter's font is still set, and only the colour changes before the
    // second draw, so the two parts join without a gap.
    const int after_letter = tx + text_width(letter_text);
    char rest[24];
    std::snprintf(rest, sizeof rest, ") %s", text);
    text_set_colour(chosen ? CELL_CHOSEN_FRAME : PLAIN_TEXT_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(after_letter, ty, rest);
}

}  // namespace

// Returns a pointer into date_menu_state, valid until the next call rebuilds the text. The pieces
// follow a fixed order: verb, module, then purpose. For example, the calendar in MODE_NEW gives "
// Enter  Set Calendar Select Date Menu ".
const char* date_menu_title_text() {
    const ModuleState& s = module_state;
    char* t = date_menu_state.title_text;
    const size_t size = sizeof date_menu_state.title_text;
    std::snprintf(t, size, " Enter ");
    const bool calendar = s.module_id == MODULE_CALENDAR;
    const bool expense = s.module_id == MODULE_EXPENSE;
    // The first match wins, so MODE_EDIT gives " Edit " even while an expense range is being
    // picked.
    if (calendar && s.mode_word == MODE_NEW)
        append(t, size, " Set ");
    else if (s.mode_word == MODE_EDIT)
        append(t, size, " Edit ");
    else if (expense && s.range_step >= RANGE_STEP_START)
        append(t, size, " Print ");
    else if ((calendar && s.mode_word == MODE_TRANSFER) || (expense && s.range_step < RANGE_STEP_START))
        append(t, size, " ");

    // These two write from the start of the buffer instead of appending, which drops the verb
    // built above. The tickler in MODE_TRANSFER therefore ends as " Activity Tickler Event
    // Transfer Date Menu ".
    if (s.module_id == MODULE_ACTIVITY_TICKLER) std::snprintf(t, size, " Activity Tickler ");
    if (s.module_id == MODULE_SALES_CALL_REPORT) std::snprintf(t, size, " Sales Call Report ");

    if (calendar) append(t, size, "Calendar ");
    if (expense) {
        append(t, size, "Expense ");
        append(t, size, get_edition() < EDITION_PERSONAL ? "Report " : "Manager ");
    }
    if (s.module_id == MODULE_ORDERS_QUOTES) {
        if (message_box_state.order_quote_kind == 1) append(t, size, "Order ");
        append(t, size, "Quote ");
    }

    const bool day_module = calendar || s.module_id == MODULE_ACTIVITY_TICKLER;
    if (day_module && s.mode_word == MODE_TRANSFER)
        append(t, size, "Event Transfer ");
    else if (expense && s.range_step == RANGE_STEP_START)
        append(t, size, "Start ");
    else if (expense && s.range_step == RANGE_STEP_END)
        append(t, size, "End ");
    else
        append(t, size, "Select ");
    append(t, size, "Date Menu ");
    return t;
}

void draw_date_menu_title() {
    const char* title = date_menu_title_text();
    use_font(FONT_HLV16, TEXT_FACE_PLAIN, 0, TITLE_COLOUR);
    const int width = text_width(title);
    // The end step's title is narrower than the start step's, so its band is cleared first, 12
    // pixels beyond the text on both sides. A width of 200 clears x 208 to 432.
    if (module_state.range_step == RANGE_STEP_END)
        gfx_fill_rect(TITLE_X - width / 2 - 12, TITLE_Y - 4, TITLE_X + width / 2 + 12, TITLE_Y + 24, BOX_WHITE);
    // The frame's face stands 6 pixels right of its first corner, so it
    // is placed for its face to be centred on the title.
    draw_button_frame(TITLE_X - 6, TITLE_Y - 1, width);
    // Set again so that the title does not depend on the text settings after the frame is drawn.
    use_font(FONT_HLV16, TEXT_FACE_PLAIN, 0, TITLE_COLOUR);
    text_draw(TITLE_X - width / 2, TITLE_Y, title);
    module_state.text_width = width;
}

// The module is chosen first, then the mode within it; a module without a case of its own shares
// the calendar's numbers.
void set_date_menu_help_number() {
    const ModuleState& s = module_state;
    const int kind = message_box_state.order_quote_kind;
    const char* number = "068";
    switch (s.module_id) {
    case MODULE_CALENDAR:
    default:
        number = s.mode_word == MODE_EDIT ? "148" : s.mode_word == MODE_TRANSFER ? "121" : "068";
        break;
    case MODULE_ACTIVITY_TICKLER:
        number = s.mode_word == MODE_EDIT ? "149" : s.mode_word == MODE_TRANSFER ? "122" : "069";
        break;
    case MODULE_EXPENSE:
        number = s.mode_word == MODE_EDIT       ? "147"
                 : s.mode_word == MODE_TRANSFER ? "121"
                 : s.mode_word == MODE_NEW      ? "067"
                 : s.mode_word == MODE_PRINT    ? "044"
                                                : "047";
        break;
    case MODULE_SALES_CALL_REPORT:
        number = s.mode_word == MODE_EDIT ? "146" : s.mode_word == MODE_TRANSFER ? "121"
                 : s.mode_word == MODE_NEW ? "066" : "068";
        break;
    case MODULE_ORDERS_QUOTES:
        if (s.mode_word == MODE_EDIT)
            number = kind == 2 ? "145" : "144";
        else
            number = kind == 2 ? "138" : "123";
        break;
    }
    // Copies exactly three characters, so each number above must keep three digits, leading zeros
    // included.
    std::memcpy(module_state.help_screen_number, number, 3);
    module_state.help_screen_number[3] = '\0';
}

// Pages hold five years each in boxes A to E: page 1, box 2 gives 5 + 2 + 1 = 8. Box F is a year
// only on the last page. An invalid page or box also gives 0, so 0 alone does not prove that
// "More" was meant.
int year_box_index(int page, int box) {
    if (page < 0 || page >= YEAR_PAGES || box < 0 || box >= YEAR_BOXES) return 0;
    if (box < YEAR_BOXES - 1) return 5 * page + box + 1;
    return page == YEAR_PAGES - 1 ? LAST_YEAR_INDEX : 0;
}

void draw_year_boxes(int first, int last, int chosen, int page) {
    if (first < 0) first = 0;
    if (last >= YEAR_BOXES) last = YEAR_BOXES - 1;
    for (int box = first; box <= last; ++box) {
        const int index = year_box_index(page, box);
        const char* text = index == 0 ? "More" : year_text(index);
        // Three boxes to a row: box 4 (E) lands in column 1 of the second row, at x 140, y 130.
        draw_letter_box(45 + 95 * (box % 3), box < 3 ? 105 : 130, static_cast<char>('A' + box), text, chosen);
    }
}

void draw_month_boxes(int first, int last, int chosen) {
    if (first < 0) first = 0;
    if (last >= MONTH_BOXES) last = MONTH_BOXES - 1;
    // Box numbers start at 0 and months at 1. Box 7 (H) is month 8, at x 45 + 95 = 140, y 180 + 50
    // = 230.
    for (int box = first; box <= last; ++box) {
        char name[16];
        std::snprintf(name, sizeof name, "%s", month_name(box + 1));
        draw_letter_box(45 + 95 * (box % 3), 180 + 25 * (box / 3), static_cast<char>('A' + box), name, chosen);
    }
}

void draw_month_title(int y) {
    char heading[48];
    std::snprintf(heading, sizeof heading, " %s%s Calendar ", month_name(module_state.current_month),
                  year_text(module_state.year_index));
    gfx_fill_rect(390, y, 596, y + 14, CELL_PLAIN_FILL);
    gfx_rect(390, y, 596, y + 14, CELL_PLAIN_FRAME);
    use_font(FONT_HLV13, TEXT_FACE_PLAIN, 0, 15);
    text_draw(495 - text_width(heading) / 2, y + 1, heading);
}

void draw_weekday_header(int x, int y) {
    static const char* const LETTERS[GRID_COLUMNS] = {"S", "M", "T", "W", "T", "F", "S"};
    use_font(FONT_BIT5X8, TEXT_FACE_PLAIN + TEXT_FACE_FIXED_BIT, 6, LETTER_COLOUR);
    for (int column = 0; column < GRID_COLUMNS; ++column) text_draw(x + 30 * column, y, LETTERS[column]);
}

void draw_day_cell(int x, int y, int day, int fill_colour, int frame_colour) {
    gfx_fill_rect(x, y, x + CELL_WIDTH - 1, y + CELL_HEIGHT - 1, fill_colour);
    gfx_rect(x, y, x + CELL_WIDTH - 1, y + CELL_HEIGHT - 1, frame_colour);
    // A day outside 1..99 leaves a blank framed cell.
    if (day < 1 || day > 99) return;
    use_font(FONT_HLV16, TEXT_FACE_PLAIN, 0, frame_colour);
    char digits[3] = {0, 0, 0};
    if (day < 10) {
        digits[0] = static_cast<char>('0' + day);
        text_draw(x + 14, y + 2, digits);
        return;
    }
    const char tens[2] = {static_cast<char>('0' + day / 10), '\0'};
    const char units[2] = {static_cast<char>('0' + day % 10), '\0'};
    // The two digits are placed one by one, with 2 pixels between them; a single digit goes at x +
    // 14, towards the units side.
    text_draw(x + 5, y + 2, tens);
    text_draw(x + 5 + text_width(tens) + 2, y + 2, units);
}

void draw_day_grid(int first_weekday, int last_row, int use_flags) {
    if (last_row >= GRID_ROWS) last_row = GRID_ROWS - 1;
    for (int row = 0; row <= last_row; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            // Cells without a day are skipped, not erased, so whatever an earlier month drew there
            // stays unless the area is cleared beforehand.
            if (check_day_cell(column, row, first_weekday) == DAY_CELL_EMPTY) continue;
            // With first_weekday 3, row 0 column 3 is day 1 and row 2 column 0 is day 14 - 3 + 1 =
            // 12.
            const int day = 7 * row + column - first_weekday + 1;
            // day_flags is indexed by the day itself, not from 0, and must be filled for the
            // current month before this call. The bounds are tested before the array is read.
            const bool flagged = use_flags && day >= 1 && day < DAY_FLAG_COUNT && utility_state.day_flags[day] == '1';
            draw_day_cell(390 + 30 * column, 130 + 23 * row, day, flagged ? CELL_FLAGGED_FILL : CELL_PLAIN_FILL,
                          flagged ? CELL_FLAGGED_FRAME : CELL_PLAIN_FRAME);
        }
    }
}

int day_at_point(int x, int y, int first_weekday, int last_row) {
    if (last_row >= GRID_ROWS) last_row = GRID_ROWS - 1;
    for (int row = 0; row <= last_row; ++row) {
        for (int column = 0; column < GRID_COLUMNS; ++column) {
            const int cx = 390 + 30 * column;
            const int cy = 130 + 23 * row;
            // Cell edges count as inside and the gaps between cells do not: column 0 takes x
            // 390..415 and column 1 starts at 420. With first_weekday 3, the point (455, 160)
            // falls in column 2, row 1, which is day 7 + 2 - 3 + 1 = 7.
            if (x < cx || x > cx + CELL_WIDTH - 1 || y < cy || y > cy + CELL_HEIGHT - 1) continue;
            // Cells never overlap, so no later cell could contain the point and the search can end
            // here.
            if (check_day_cell(column, row, first_weekday) == DAY_CELL_EMPTY) return 0;
            return 7 * row + column - first_weekday + 1;
        }
    }
    return 0;
}

void draw_date_menu_captions() {
    // With the row off, neither the key layout nor key_row_drawn is touched; both keep their
    // earlier values.
    if (module_state.key_icon_switch == KEY_ICONS_OFF) return;
    const bool range = expense_range();
    use_font(FONT_BIT5X8, TEXT_FACE_PLAIN + TEXT_FACE_FIXED_BIT, 6, PLAIN_TEXT_COLOUR);
    text_draw(range ? 90 : 228, CAPTION_Y, "Exit");
    text_draw(range ? 233 : 373, CAPTION_Y, "Help");
    // The layout and key ranges are set before the row is drawn. Keys 0 and 1 are the two shown,
    // and the small-key range ends below its start, so it holds none.
    module_state.key_icon_layout = KEY_LAYOUT_DATE;
    tapbox_state.key_range_first = 0;
    tapbox_state.key_range_last = 1;
    tapbox_state.small_key_first = -1;
    tapbox_state.small_key_last = -2;
    draw_key_icon_row(1, 3);
    date_menu_state.key_row_drawn = 1;
}
