// Drawing the expense form: the work area with its title and icons, the
// amount boxes with their labels and "$" marks, the amounts of the report
// image, one committed amount and the Total Expense.
#include <cstring>
#include <initializer_list>

#include "colours.h"
#include "dialog_frames.h"
#include "expense_form.h"
#include "expense_state.h"
#include "field_mouse.h"
#include "graphics.h"
#include "icon_row.h"
#include "icon_rows.h"
#include "icons.h"
#include "key_caps.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "printer.h"
#include "progress.h"
#include "tapbox_row.h"
#include "text.h"

// One shared instance carries the form's working values between calls: commit_amount changes
// running_total, and show_expense_total turns it into total_text.
ExpenseFormState expense_form_state;

// Assigning a value-initialised object zeroes the numbers and empties the texts in one step. An
// empty loaded_date marks a new report.
void reset_expense_form_state() { expense_form_state = ExpenseFormState{}; }

namespace {

constexpr int FORM_X0 = 32;
constexpr int FORM_Y0 = 109;
constexpr int ROW_STEP = 20;
constexpr int SHIFT = EXPENSE_AMOUNT_SHIFT;
// SHIFT moves only the right edges, so the boxes keep their left frame and grow from 136 to 151
// pixels. The amount texts end 10 pixels inside the right frame in both editions (307 - 297).
constexpr int LEFT_BOX_X0 = 172, LEFT_BOX_X1 = 307 + SHIFT;
constexpr int RIGHT_BOX_X0 = 472, RIGHT_BOX_X1 = 607 + SHIFT;
constexpr int LEFT_LABEL_X = 32, RIGHT_LABEL_X = 332;
constexpr int LEFT_DOLLAR_X = 161, RIGHT_DOLLAR_X = 461;
constexpr int LEFT_AMOUNT_RIGHT = 297 + SHIFT, RIGHT_AMOUNT_RIGHT = 597 + SHIFT;
// Equals row_y(109, 8) = 109 + 20 * 8. The total's text uses this fixed y while its cell is
// cleared relative to y0, so callers must pass y0 as 109 for the two to meet.
constexpr int TOTAL_Y = 269;
// Four pixels beyond the normal right edge, which leaves room for the closing bracket of a
// negative total.
constexpr int TOTAL_NEGATIVE_RIGHT = 601 + SHIFT;
constexpr int DOLLAR_SHADOW = 13;
constexpr int TOTAL_ROW = 8;
constexpr int RATE_BOX_X = 172, RATE_BOX_Y = 168;
constexpr int RATE_BOX_NORMAL = 0;

constexpr int CAP_SWITCH_OFF = 5;

struct FieldLabel {
    const char* first;
    const char* second;  // drawn right after the first, or null
};

// The labels in form order; index 17 is the total's.
constexpr FieldLabel LABELS[EXPENSE_AMOUNT_COUNT + 1] = {
    {"Air/Train:", nullptr}, {"Luggage:", nullptr},   {"Taxi:", nullptr},       {"Personal Car:", nullptr},
    {"Hotel:", nullptr},     {"Rental Car:", nullptr}, {"Gas:", nullptr},       {"Parking:", nullptr},
    {"Road Tolls:", nullptr}, {"Breakfast:", nullptr}, {"Lunch:", nullptr},     {"Dinner:", nullptr},
    {"Entertainment:", nullptr}, {"Other", " 1:"},     {"Other", " 2:"},        {"Other", " 3:"},
    {"Travel ", "Advance:"}, {"Total", " Expense:"},
};

ExpenseReportRecord& image() { return expense_state.expense_report_image; }

// Sets every text attribute together, so a drawing routine does not inherit the alignment or
// colours of the one before it.
void use_body_font(int align_x, int colour, int background) {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(align_x, TEXT_ALIGN_TOP);
    text_set_colour(colour, background);
}

bool right_column(int field) { return field > 9; }
// Fields 1..9 fill rows 0..8 on the left and fields 10..17 rows 0..7 on the right, which leaves
// row 8 on the right for the total. Field 14 is row 4, at y 109 + 80 = 189.
int field_row(int field) { return right_column(field) ? field - 10 : field - 1; }
int row_y(int y0, int row) { return y0 + ROW_STEP * row; }

// A label drawn twice for its shadow: colour 5 one pixel left, then white.
void draw_shadowed(int x, int y, const char* text) {
    use_body_font(TEXT_ALIGN_LEFT, LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x - 1, y, text);
    text_set_colour(WHITE, TEXT_NO_BACKGROUND);
    text_draw(x, y, text);
}

// index counts from 0, so it is the field number less one.
void draw_label(int index, int x, int y) {
    const FieldLabel& l = LABELS[index];
    draw_shadowed(x, y, l.first);
    if (l.second != nullptr) {
        use_body_font(TEXT_ALIGN_LEFT, LINE_COLOUR, TEXT_NO_BACKGROUND);
        // The second piece starts where the first one ends. The width is measured with the body
        // font selected, so that font must be set before this call.
        draw_shadowed(x + text_width(l.first), y, l.second);
    }
}

void draw_title() {
    ModuleState& s = module_state;
    // Edit and print win over the today's flag. The flag is tested because read_slots has already
    // turned the today's report mode into MODE_NEW.
    const char* word = s.mode_word == MODE_EDIT    ? " Edit "
                       : s.mode_word == MODE_PRINT ? " Print "
                       : expense_state.today_report_flag == 1 ? " Today's "
                                                               : " Enter ";
    char title[48];
    std::strcpy(title, word);
    std::strcat(title, "Expense Report ");
    draw_form_title(title, TITLE_COLOUR);
}

void draw_top_icons() {
    ModuleState& s = module_state;
    draw_three_utility_icons();
    // Uses printer_icon_style, which draw_expense_form must set before it calls this function.
    if (s.mode_word == MODE_EDIT) draw_printer_icon(s.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
    if (s.key_icon_switch == KEY_ICONS_OFF) {
        draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
    } else {
        draw_key_cap_icon(CAP_SWITCH_OFF, SWITCH_ICON_X, ICON_ROW_Y);
        draw_key_icon_captions(expense_form_caption_set());
    }
}

void draw_boxes_and_labels() {
    for (int row = 0; row <= TOTAL_ROW; row++) {
        const int y = row_y(FORM_Y0, row);
        gfx_fill_rect(LEFT_BOX_X0, y - 1, LEFT_BOX_X1, y + 13, WHITE);
        gfx_rect(LEFT_BOX_X0, y - 1, LEFT_BOX_X1, y + 13, LINE_COLOUR);
        gfx_fill_rect(RIGHT_BOX_X0, y - 1, RIGHT_BOX_X1, y + 13, WHITE);
        gfx_rect(RIGHT_BOX_X0, y - 1, RIGHT_BOX_X1, y + 13, LINE_COLOUR);
        draw_label(row, LEFT_LABEL_X, y);
        // The right column's labels begin at index 9 (field 10, Breakfast). Row 8 reaches index
        // 17, the total's label, so the table needs one entry more than there are amount fields.
        draw_label(9 + row, RIGHT_LABEL_X, y);
        for (int x : {LEFT_DOLLAR_X, RIGHT_DOLLAR_X}) {
            // Has to be repeated for each mark, because the previous pass leaves the shadow colour
            // set.
            use_body_font(TEXT_ALIGN_LEFT, LINE_COLOUR, TEXT_NO_BACKGROUND);
            text_draw(x, y, "$");
            text_set_colour(DOLLAR_SHADOW, TEXT_NO_BACKGROUND);
            text_draw(x + 1, y, "$");
        }
    }
    draw_shadowed(FORM_X0, EXPENSE_DATE_TITLE_Y, "Expense Report for:");
}

// Draws an amount text right-aligned in the cell of a field.
void draw_amount_text(int field, const char* text, int y0) {
    // The zeroed copy is always terminated, even when the record's field is filled to its last
    // byte.
    char shown[AMOUNT_TEXT_SIZE] = {};
    std::memcpy(shown, text, AMOUNT_TEXT_SIZE - 1);
    use_body_font(TEXT_ALIGN_RIGHT, LINE_COLOUR, WHITE);
    text_draw(right_column(field) ? RIGHT_AMOUNT_RIGHT : LEFT_AMOUNT_RIGHT, row_y(y0, field_row(field)), shown);
}

}  // namespace

// The cell lies one pixel inside the box frame, so clearing leaves the frame standing. With x0 32
// a left cell runs from x 173 to 306 between frame lines at 172 and 307.
void clear_amount_cell(int field, int flag, int x0, int y0) {
    if (field < 1 || field > EXPENSE_AMOUNT_COUNT) return;
    const int y = row_y(y0, field_row(field));
    if (field == AMOUNT_PERSONAL_CAR) {
        if (flag > 1) return;
        // Starts at x 199, just right of the rate box that ends at 198, so clearing the amount
        // keeps the rate on screen.
        gfx_fill_rect(x0 + 167, y0 + 60, x0 + 274 + SHIFT, y0 + 72, WHITE);
    } else if (right_column(field)) {
        gfx_fill_rect(x0 + 441, y, x0 + 574 + SHIFT, y + 12, WHITE);
    } else {
        gfx_fill_rect(x0 + 141, y, x0 + 274 + SHIFT, y + 12, WHITE);
    }
}

void draw_amounts(int x0, int y0) {
    hide_pointer();
    for (int field = 1; field <= EXPENSE_AMOUNT_COUNT; field++) {
        // Flag 0 makes sure the Personal Car cell is cleared along with the others.
        clear_amount_cell(field, 0, x0, y0);
        draw_amount_text(field, expense_amount(&image(), field), y0);
    }
    show_pointer();
}

void show_expense_total(int x0, int y0) {
    ExpenseFormState& f = expense_form_state;
    // Done before the early return, so total_text is up to date even when nothing is drawn for a
    // print run.
    total_digits_text(f.running_total, f.total_text);
    if (module_state.mode_word == MODE_PRINT || field_mouse_state.print_icon_flag == PRINT_ICON_CLICKED) return;
    hide_pointer();
    gfx_fill_rect(x0 + 441, y0 + 161, x0 + 574 + SHIFT, y0 + 172, WHITE);
    // The sign comes from running_total and the digits from the rounded text. A total of -0.004
    // reads "0.00" and is shown as plain zero, while -12.5 is shown in red as "(12.50)".
    const bool negative = f.running_total < 0 && std::strcmp(f.total_text, "0.00") != 0;
    if (negative) {
        // Two extra bytes hold the brackets. The copy fills at most up to index TOTAL_TEXT_SIZE -
        // 1, so ")" and the terminator still fit.
        char shown[TOTAL_TEXT_SIZE + 2];
        shown[0] = '(';
        std::memcpy(shown + 1, f.total_text, TOTAL_TEXT_SIZE - 1);
        shown[TOTAL_TEXT_SIZE] = '\0';
        std::strcat(shown, ")");
        use_body_font(TEXT_ALIGN_RIGHT, RED, WHITE);
        text_draw(TOTAL_NEGATIVE_RIGHT, TOTAL_Y, shown);
    } else {
        use_body_font(TEXT_ALIGN_RIGHT, LINE_COLOUR, WHITE);
        text_draw(RIGHT_AMOUNT_RIGHT, TOTAL_Y, f.total_text);
    }
    show_pointer();
}

// Adds the new value without taking out an earlier one, so the field's old value must already be
// out of running_total, or it counts twice. A field outside 1..17 other than RATE_BOX_FIELD is
// ignored.
void commit_amount(int field, int x0, int y0) {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    const int target = field == RATE_BOX_FIELD ? AMOUNT_PERSONAL_CAR : field;
    if (target < 1 || target > EXPENSE_AMOUNT_COUNT) return;
    char text[AMOUNT_TEXT_SIZE] = {};
    // Personal Car text is stored as it stands, without amount_entry_text, so edit_buffer must
    // already hold a finished two-decimal amount.
    if (target == AMOUNT_PERSONAL_CAR)
        std::memcpy(text, s.edit_buffer, AMOUNT_TEXT_SIZE - 1);  // the computed mileage amount
    else
        amount_entry_text(s.edit_buffer, text);
    char* stored = expense_amount(&image(), target);
    std::memcpy(stored, text, AMOUNT_TEXT_SIZE);
    hide_pointer();
    clear_amount_cell(target, 0, x0, y0);
    draw_amount_text(target, stored, y0);
    show_pointer();
    // The value is read back from the stored text, so the total adds up what the report holds, not
    // further decimals that were typed and dropped.
    const double value = amount_value(stored);
    f.amount_values[target] = value;
    // In the sales edition a travel advance of 20.00 takes a total of 50.00 down to 30.00; in the
    // personal edition it becomes 70.00.
    if (amount_deducted(target))
        f.running_total -= value;
    else
        f.running_total += value;
    show_expense_total(x0, y0);
    // The record keeps a leading "-" where the screen uses brackets. It is updated even when
    // show_expense_total draws nothing.
    stored_total_text(f.running_total, image().total);
}

// The order matters, as each step paints over the one before. The rate box lies inside the
// Personal Car box, so it must follow draw_boxes_and_labels, whose white fill would wipe it. The
// amounts come last; the Total Expense is not drawn here.
void draw_expense_form() {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    hide_pointer();
    fill_work_area(WORK_GREY, 1);
    draw_title();
    s.printer_icon_style = s.printer_flag != 0 ? PRINTER_ICON_AVAILABLE : PRINTER_ICON_NOT_AVAILABLE;
    if (s.mode_word != MODE_PRINT) draw_top_icons();
    draw_boxes_and_labels();
    f.date_title_width = draw_expense_date_title(EXPENSE_DATE_TITLE_X, EXPENSE_DATE_TITLE_Y);
    draw_rate_box(RATE_BOX_NORMAL, RATE_BOX_X, RATE_BOX_Y);
    draw_amounts(FORM_X0, FORM_Y0);
}
