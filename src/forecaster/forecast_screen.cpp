// The forecast screen: the top icons, the title, the labels of the two
// panels, the white boxes of the Monthly or Summary view with their "$"
// marks and captions, the key-icon captions and row, the names of the
// forecast, and one cell's amounts with their year-to-date partner.
#include <cstdio>
#include <cstring>

#include "colours.h"
#include "dialog_frames.h"
#include "forecast_grid.h"
#include "forecaster.h"
#include "forecaster_calls.h"
#include "graphics.h"
#include "icon_row.h"
#include "icon_rows.h"
#include "icons.h"
#include "key_caps.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"
#include "tapbox_row.h"
#include "text.h"
#include "trace.h"

namespace {

// Draws the forecast screen and keeps the figures behind its cells up to date.
// draw_forecast_screen lays out icons, title, labels and empty boxes for the view in module_state;
// draw_forecast_names and draw_forecast_cell then fill in names and amounts. The boxes are drawn
// in one place and cleared in another with the same coordinates, so the two must change together.
// Font, alignment and colour are settings of the text library that last from call to call, so they
// are set before drawing. In print mode nothing is drawn, but draw_forecast_cell still works out
// the totals.
constexpr int CAPTION_COLOUR = 13;
constexpr int KEY_CAPTION_Y = 291;
constexpr int HELP_ICON_X = 535;
constexpr int CAP_SWITCH_OFF = 5;
constexpr int KEY_LAYOUT_FORECAST_MONTHLY = 15;
constexpr int KEY_LAYOUT_FORECAST_SUMMARY = 13;
constexpr char DEL = 127;


// The mark at the end joins the name to its year, as in "March-1994"; December has a blank there.
const char* const MONTH_CAPTION_NAMES[12] = {"January-", "February-", "March-",     "April-",   "May-",      "June-",
                                             "July-",    "August-",   "September-", "October-", "November-", "December "};

struct Caption {
    const char* text;
    int x;
};
// draw_forecast_key_icon_captions holds the number of entries, 7 here and 3 for the summary, and
// has to follow a change to either table.
constexpr Caption MONTHLY_CAPTIONS[] = {{"Exit", 59},   {"Delete", 135}, {"Save & Exit", 204}, {"Export", 301},
                                        {"Weekly", 383}, {"Summary", 464}, {"Help", 555}};
constexpr Caption SUMMARY_CAPTIONS[] = {{"Exit", 141}, {"Monthly", 298}, {"Help", 472}};

// A view other than VIEW_SUMMARY counts as monthly.
bool monthly() { return module_state.forecast_view != VIEW_SUMMARY; }
bool print_mode() { return module_state.mode_word == MODE_PRINT; }

// Sets every text setting this screen depends on, so that a drawing does not inherit a face,
// spacing or alignment from the one before.
void use_font(int font, int align_x, int colour) {
    text_set_font(&module_state.fonts[font]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(align_x, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

// A label drawn twice for its shadow: colour 5 one pixel left, then white.
void draw_shadowed(int x, int y, const char* text) {
    use_font(FONT_HLV13, TEXT_ALIGN_LEFT, LINE_COLOUR);
    text_draw(x - 1, y, text);
    text_set_colour(WHITE, TEXT_NO_BACKGROUND);
    // White goes on last, so it covers the darker copy except for the pixel that shows at the
    // left.
    text_draw(x, y, text);
}

void draw_white_box(int x0, int y0, int x1, int y1) {
    gfx_fill_rect(x0, y0, x1, y1, WHITE);
    gfx_rect(x0, y0, x1, y1, LINE_COLOUR);
}

// Stays one pixel inside the outline made by draw_white_box, so an amount can be wiped without
// drawing the frame again.
void clear_box_inside(int x0, int y0, int x1, int y1) { gfx_fill_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, WHITE); }

// A text of the record up to its first DEL or NUL, at most limit characters.
void text_to_del(const char* from, int size, int limit, char* out) {
    // out needs limit + 1 characters. from may fill its field without a NUL, which is why size is
    // checked before the character is read.
    int n = 0;
    while (n < size && n < limit && from[n] != '\0' && from[n] != DEL) {
        out[n] = from[n];
        n++;
    }
    out[n] = '\0';
}

// Puts the picked model into the name field and the picked product into the product field. Both
// are zeroed first, so a shorter name leaves nothing of a longer one behind, and the last byte of
// each field stays a NUL.
void copy_pick_into_record() {
    const ForecasterState& f = forecaster_state;
    char* model = forecast_field(FORECAST_NAME_FIELD);
    char* product = forecast_field(FORECAST_PRODUCT_FIELD);
    std::memset(model, 0, static_cast<size_t>(forecast_field_size(FORECAST_NAME_FIELD)));
    std::memset(product, 0, static_cast<size_t>(forecast_field_size(FORECAST_PRODUCT_FIELD)));
    for (int i = 0; i + 1 < forecast_field_size(FORECAST_NAME_FIELD) && i < MODEL_NUMBER_SIZE && f.picked_model[i] != 0;
         i++)
        model[i] = f.picked_model[i];
    for (int i = 0;
         i + 1 < forecast_field_size(FORECAST_PRODUCT_FIELD) && i < PRODUCT_NAME_SIZE && f.picked_product[i] != 0; i++)
        product[i] = f.picked_product[i];
}

void draw_title() {
    ModuleState& s = module_state;
    const int type = s.forecast_type;
    // The longest title has 35 characters, such as " Monthly Product Category Forecast ". strcat
    // checks no limit, so longer words need a larger array.
    char title[64];
    std::strcpy(title, monthly() ? " Monthly " : " Summary ");
    // The monthly view reads "Account/Product"; the summary view puts "Account " and "/Product "
    // together and keeps the blank between them.
    if (type == FORECAST_TYPE_ACCOUNT_PRODUCT && monthly()) {
        std::strcat(title, "Account/Product ");
    } else {
        std::strcat(title, type == FORECAST_TYPE_PRODUCT || type == FORECAST_TYPE_CATEGORY ? "Product " : "Account ");
        if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) std::strcat(title, "/Product ");
        if (type == FORECAST_TYPE_CATEGORY) std::strcat(title, "Category ");
    }
    std::strcat(title, "Forecast ");
    // text_width measures in the font now set, so the font is chosen before the frame is sized.
    use_font(FONT_HLV16, TEXT_ALIGN_LEFT, TITLE_COLOUR);
    draw_button_frame(315, 50, text_width(title));
    use_font(FONT_HLV16, TEXT_ALIGN_LEFT, TITLE_COLOUR);
    draw_text_centred(320, 50, title, TITLE_COLOUR);
}

// An account-product forecast needs two rows where the others need one, so its labels move apart
// around the base line: in the monthly view to 80 and 99 instead of 90.
void draw_upper_labels() {
    const int type = module_state.forecast_type;
    const bool m = monthly();
    const int x = m ? 29 : 49;
    const int base = m ? 90 : 100;
    if (type == FORECAST_TYPE_ACCOUNT || type == FORECAST_TYPE_ACCOUNT_PRODUCT)
        draw_shadowed(x, type == FORECAST_TYPE_ACCOUNT_PRODUCT ? base - 10 : base, "Customer Name:");
    if (type == FORECAST_TYPE_ACCOUNT_PRODUCT || type == FORECAST_TYPE_PRODUCT) {
        const int y = type == FORECAST_TYPE_ACCOUNT_PRODUCT ? base + 9 : base;
        draw_shadowed(x, y, "Product:");
        draw_shadowed(x + 360, y, "Model Number:");
    }
    if (type == FORECAST_TYPE_CATEGORY) draw_shadowed(x, base, "Product Category:");
}

void draw_lower_label() {
    ModuleState& s = module_state;
    const char* scope = s.forecast_type == FORECAST_TYPE_ACCOUNT_PRODUCT ? "(Account-All Products)"
                        : s.forecast_type == FORECAST_TYPE_PRODUCT       ? "(All Products)"
                        : s.forecast_type == FORECAST_TYPE_CATEGORY      ? "(All Product Categories)"
                                                                         : "(All Customers)";
    // One byte longer than the year text and zeroed, so the copied year is NUL-ended even when it
    // fills its field.
    char year[YEAR_TEXT_SIZE + 1] = {};
    std::memcpy(year, forecaster_state.screen_years[0], YEAR_TEXT_SIZE);
    char label[96];
    std::snprintf(label, sizeof label, "Fiscal %s Year-To-Date Totals %s", year, scope);
    if (monthly())
        draw_shadowed(s.fiscal_start_quarter == 3 ? 90 : 30, 198, label);
    else
        draw_shadowed(50, 205, label);
}

// Draws two panels 100 pixels apart, each with two rows of six months. Month index 8 is row 1,
// column 2: its upper box runs from x 238 to 322 and y 167 to 180, the same box draw_forecast_cell
// clears for cell 9.
void draw_monthly_boxes() {
    for (int p = 0; p < 2; p++) {
        const int y0 = 95 + 100 * p;
        for (int l = 0; l < FORECAST_MONTHS; l++) {
            const int r = l < 6 ? 0 : 1;
            const int k = l % 6;
            draw_white_box(38 + 100 * k, y0 + 37 + 35 * r, 122 + 100 * k, y0 + 50 + 35 * r);
            use_font(FONT_HLV13, TEXT_ALIGN_LEFT, LINE_COLOUR);
            text_draw(29 + 100 * k, y0 + 41 + 35 * r, "$");
            char caption[24];
            forecast_month_caption(l, caption, sizeof caption);
            use_title_font();
            // Alignment and colour are set again after use_title_font, because the caption is
            // centred on its box and the "$" before it was left-aligned.
            text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
            text_set_colour(LINE_COLOUR, TEXT_NO_BACKGROUND);
            text_draw(80 + 100 * k, y0 + 27 + 35 * r, caption);
        }
    }
}

void draw_summary_boxes() {
    static const char* const NAMES[5] = {"Q1", "Q2", "Q3", "Q4", "YEAR"};
    for (int p = 0; p < 2; p++) {
        for (int k = 0; k < 5; k++) {
            // draw_forecast_cell clears these boxes with the same steps, 110 pixels across and 100
            // down. The year is the fifth column, from x 510 to 590.
            draw_white_box(70 + 110 * k, 157 + 100 * p, 150 + 110 * k, 170 + 100 * p);
            use_font(FONT_HLV13, TEXT_ALIGN_LEFT, LINE_COLOUR);
            text_draw(61 + 110 * k, 157 + 100 * p, "$");
            use_title_font();
            text_set_align(TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
            text_set_colour(LINE_COLOUR, TEXT_NO_BACKGROUND);
            text_draw(110 + 110 * k, 138 + 100 * p, NAMES[k]);
        }
    }
}

// The total of the panel that pairs with a cell 1..17.
double panel_total(int cell) {
    const ForecasterState& f = forecaster_state;
    if (cell < CELL_QUARTER_FIRST) return f.panel_month_totals[cell - 1];
    if (cell < CELL_YEAR) return f.panel_quarter_totals[cell - CELL_QUARTER_FIRST];
    // The panel keeps no total for the year; it is the sum of its quarters.
    double year = 0;
    for (double q : f.panel_quarter_totals) year += q;
    return year;
}

// Copies a cell's stored text into out and ends it with a NUL, which the stored text may lack when
// it fills its field. At most size - 1 characters are taken. The result is out itself.
const char* cell_text(int cell, char* out, int size) {
    const char* from = cell < CELL_QUARTER_FIRST ? forecast_month_text(cell - 1)
                       : cell < CELL_YEAR        ? forecast_quarter_text(cell - CELL_QUARTER_FIRST)
                                                 : forecast_field(FORECAST_YEAR_FIELD);
    const int stored = cell < CELL_QUARTER_FIRST ? MONTH_AMOUNT_SIZE : QUARTER_AMOUNT_SIZE;
    int n = 0;
    while (n < stored && n < size - 1 && from[n] != '\0') {
        out[n] = from[n];
        n++;
    }
    out[n] = '\0';
    return out;
}

}  // namespace

// c is the number of the cell before the first one in the row, so the first column stands one step
// right of base_x. Cell 8 gives 2 * 100 + base_x, and cell 14 gives 2 * 110 + 18 + base_x. Cells
// 21 to 37 repeat cells 1 to 17 for the totals panel, so cell 34 gets the same x as cell 14.
int forecast_cell_x(int cell, int base_x) {
    int c;
    if (cell <= 6)
        c = 0;
    else if (cell <= 12)
        c = 6;
    else if (cell <= 17)
        c = 12;
    else if (cell <= 26)
        c = 20;
    else if (cell <= 32)
        c = 26;
    else
        c = 32;
    const bool quarter = (cell >= 13 && cell <= 17) || cell >= 33;
    return quarter ? (cell - c) * 110 + base_x + 18 : (cell - c) * 100 + base_x;
}

// Both cells of a pair get the y of the upper panel: 7 and 27 both give 168. The lower amount is
// placed by adding TOTALS_PANEL_DROP when it is drawn.
int forecast_cell_y(int cell) {
    if ((cell >= 7 && cell <= 12) || (cell >= 27 && cell <= 32)) return 168;
    if ((cell >= 13 && cell <= 17) || (cell >= 33 && cell <= 37)) return 133 + 25;
    return 133;
}

// Turns a fiscal month counted from 0 into a calendar month with January as 0. With a start in
// quarter 2, fiscal month 10 is (3 + 10) % 12 = 1, February. A quarter outside 1 to 4 is taken as
// 1, so the year then begins in January.
int fiscal_calendar_month(int fiscal_month) {
    int quarter = module_state.fiscal_start_quarter;
    if (quarter < 1 || quarter > 4) quarter = 1;
    return ((quarter - 1) * 3 + fiscal_month) % 12;
}

const char* forecast_month_caption_name(int calendar_month) {
    return calendar_month >= 0 && calendar_month < 12 ? MONTH_CAPTION_NAMES[calendar_month] : "";
}

void forecast_month_caption(int fiscal_month, char* out, int size) {
    const ForecasterState& f = forecaster_state;
    const int month = fiscal_calendar_month(fiscal_month);
    // Months after December fall in the second calendar year.
    const int start = fiscal_calendar_month(0);
    // With a year that starts in July, start is 6: January, month 0, takes the second year and
    // July the first. If no second year is set, the first serves for all twelve months.
    const char* year = month < start && f.screen_years[1][0] != '\0' ? f.screen_years[1] : f.screen_years[0];
    char digits[YEAR_TEXT_SIZE + 1] = {};
    // The digit 0 is replaced by the letter O, so 2005 is drawn as "2OO5". The text is for display
    // and cannot be read back as a number.
    for (int i = 0; i < 4 && year[i] != '\0'; i++) digits[i] = year[i] == '0' ? 'O' : year[i];
    std::snprintf(out, static_cast<size_t>(size), "%s%s", forecast_month_caption_name(month), digits);
}

void draw_forecast_top_icons() {
    ModuleState& s = module_state;
    if (print_mode()) return;
    // The style is kept in module_state as well as drawn, so it shows the printer flag as it was
    // at the last drawing.
    s.printer_icon_style = s.printer_flag != 0 ? PRINTER_ICON_AVAILABLE : PRINTER_ICON_NOT_AVAILABLE;
    draw_printer_icon(s.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
    // The key-icon switch, then the utility icons (with the help icon at
    // the top when the key-icon row is off).
    if (s.key_icon_switch == KEY_ICONS_OFF)
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
    else
        draw_key_cap_icon(CAP_SWITCH_OFF, SWITCH_ICON_X, ICON_ROW_Y);
    draw_three_utility_icons();
    if (s.key_icon_switch == KEY_ICONS_OFF) draw_help_icon(ICON_NORMAL, HELP_ICON_X, ICON_ROW_Y);
}

void draw_forecast_key_icon_captions() {
    ModuleState& s = module_state;
    if (print_mode()) return;
    const bool m = monthly();
    const Caption* captions = m ? MONTHLY_CAPTIONS : SUMMARY_CAPTIONS;
    const int count = m ? 7 : 3;
    // Layout and key ranges are set before the switch is tested, so they follow the view even when
    // the captions and the row are not drawn.
    s.key_icon_layout = m ? KEY_LAYOUT_FORECAST_MONTHLY : KEY_LAYOUT_FORECAST_SUMMARY;
    tapbox_state.key_range_first = 0;
    tapbox_state.key_range_last = count - 1;
    // A last key below the first makes the range empty: this screen has no small keys.
    tapbox_state.small_key_first = -1;
    tapbox_state.small_key_last = -2;
    if (s.key_icon_switch == KEY_ICONS_OFF) return;
    use_title_font();
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(CAPTION_COLOUR, TEXT_NO_BACKGROUND);
    for (int i = 0; i < count; i++) text_draw(captions[i].x, KEY_CAPTION_Y, captions[i].text);
    draw_key_icon_row(1, 3);
}

// Draws the names for the current type, from the picks or from the first part of the slot's key.
// Neither source need end within its field, so text_to_del cuts each one into the local buffer
// first.
void draw_forecast_names(int x, int y) {
    ModuleState& s = module_state;
    const ForecasterState& f = forecaster_state;
    const int type = s.forecast_type;
    char text[96];
    hide_pointer();
    use_font(FONT_HLV13, TEXT_ALIGN_LEFT, LINE_COLOUR);
    if (forecast_screen_build.names_from_pick != 0 && type == FORECAST_TYPE_PRODUCT) {
        text_to_del(f.picked_product, PRODUCT_NAME_SIZE, PRODUCT_NAME_SIZE - 1, text);
        text_draw(x, y, text);
        // The model number: the key's text, three pixels between characters.
        text_to_del(forecast_slot_key(), static_cast<int>(sizeof(ListSlot)), 15, text);
        // The model number starts at a fixed x of 512 whatever x was passed, in line with the box
        // screen rather than the caller's column.
        int cx = 512;
        for (int i = 0; text[i] != '\0'; i++) {
            const char one[2] = {text[i], '\0'};
            text_draw(cx, y, one);
            cx += text_width(one) + 3;
        }
    } else if (forecast_screen_build.names_from_pick != 0 && type == FORECAST_TYPE_CATEGORY) {
        text_to_del(f.picked_category, PRODUCT_NAME_SIZE, 30, text);
        text_draw(x, y, text);
    } else {
        // Whatever is not taken from the picks above starts with the key's text, at most 70
        // characters. An account-product forecast adds a second row 17 pixels lower for product
        // and model.
        text_to_del(forecast_slot_key(), static_cast<int>(sizeof(ListSlot)), 70, text);
        text_draw(x, y, text);
        if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) {
            text_to_del(f.picked_product, PRODUCT_NAME_SIZE, PRODUCT_NAME_SIZE - 1, text);
            text_draw(x, y + 17, text);
            text_to_del(f.picked_model, MODEL_NUMBER_SIZE, MODEL_NUMBER_SIZE - 1, text);
            text_draw(x + 351, y + 17, text);
        }
    }
    show_pointer();
}

void draw_totals_cell(int x, int y) {
    use_font(FONT_HLV13, TEXT_ALIGN_RIGHT, LINE_COLOUR);
    // totals_text must be filled beforehand; draw_forecast_cell does so just before it calls this.
    // x is the right edge of the amount.
    text_draw(x, y, forecast_grid_state.totals_text);
}

// Refreshes one amount and its year-to-date partner. The order matters: the stored text is
// normalized before it is read, a month's value is stored before the forecast is totalled, and the
// panel totals are updated before the partner's text is made from them.
void draw_forecast_cell(int x, int y, int cell) {
    ForecasterState& f = forecaster_state;
    // A cell of the totals panel is brought back to its partner in the upper panel, so either
    // number refreshes both amounts. Numbers outside the months, quarters and year are ignored.
    const int b = cell > CELL_PAIR_OFFSET ? cell - CELL_PAIR_OFFSET : cell;
    if (b < CELL_MONTH_FIRST || b > CELL_YEAR) return;
    normalize_amount_text(AMOUNT_SOURCE_CELL, cell, 0);
    char text[24];
    cell_text(b, text, sizeof text);
    if (b < CELL_QUARTER_FIRST) {
        // Only months are written back as numbers here.
        f.month_amounts[b - 1] = amount_value(text);
        total_forecast_months();
    }
    update_forecast_totals(cell);
    format_amount(panel_total(b), forecast_grid_state.totals_text, sizeof forecast_grid_state.totals_text);
    // By now the amounts and totals_text are up to date, so a print run gets its figures without
    // touching the screen.
    if (print_mode()) return;
    hide_pointer();
    if (b < CELL_QUARTER_FIRST) {
        const int l = b - 1;
        const int r = l < 6 ? 0 : 1;
        const int k = l % 6;
        // Both boxes of the pair are wiped before either amount is drawn, so a shorter number
        // leaves no digits of the old one.
        clear_box_inside(38 + 100 * k, 132 + 35 * r, 122 + 100 * k, 145 + 35 * r);
        clear_box_inside(38 + 100 * k, 232 + 35 * r, 122 + 100 * k, 245 + 35 * r);
    } else {
        const int k = b - CELL_QUARTER_FIRST;
        clear_box_inside(70 + 110 * k, 157, 150 + 110 * k, 170);
        clear_box_inside(70 + 110 * k, 257, 150 + 110 * k, 270);
    }
    use_font(FONT_HLV13, TEXT_ALIGN_RIGHT, LINE_COLOUR);
    text_draw(x, y, text);
    draw_totals_cell(x, y + TOTALS_PANEL_DROP);
    show_pointer();
}

void draw_forecast_screen() {
    ModuleState& s = module_state;
    hide_pointer();
    // An account-and-product forecast keeps the picked product in its record.
    if (s.forecast_type == FORECAST_TYPE_ACCOUNT_PRODUCT && monthly()) copy_pick_into_record();
    // The copy of the pick into the record above is made in print mode too; only the drawing is
    // left out.
    if (!print_mode()) {
        draw_forecast_top_icons();
        draw_title();
        draw_upper_labels();
        draw_lower_label();
        if (monthly())
            draw_monthly_boxes();
        else
            draw_summary_boxes();
        draw_forecast_key_icon_captions();
    }
    show_pointer();
    trace_event("forecast screen %d", s.forecast_view);
}
