// The product transfer: the product picker run from the current product
// row, the question after each pick whether to take the product, the
// taken products kept in product_transfer_table, and the form's side that
// copies them into the product rows from the current one on, never beyond
// product 4.
#include <cstdio>
#include <cstring>

#include "call_report_form.h"
#include "call_report_state.h"
#include "call_transfer.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "graphics.h"
#include "icon_row.h"
#include "icon_rows.h"
#include "icons.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_help.h"
#include "product_picker.h"
#include "question_dialogs.h"
#include "screensave.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text.h"
#include "trace.h"

namespace {

// field_code holds this while the picker runs; run_product_transfer puts the form's own code back
// afterwards.
constexpr int FIELD_PICK_LIST = 99;
constexpr int MOUSE_HELP_X = 585;
// Form rows 9 to 12 are products 1 to 4: row 10 gives 10 - 9 + 1 = product 2.
constexpr int FIRST_PRODUCT_ROW = 9;
constexpr int LAST_PRODUCT_ROW = 12;
constexpr int BOX_X0 = 100, BOX_Y0 = 100, BOX_X1 = 540, BOX_Y1 = 275;
constexpr int LABEL_X = 120;
constexpr int VALUE_X = 250;
constexpr int PRICE_X = 265;
constexpr int PROMPT_Y = 222;
constexpr int PROMPT_STEP = 12;
// The question's height: its buttons stand at y 247..267, under the
// prompt lines and inside the box.
constexpr int QUESTION_HEIGHT = 146;

// The answers of the question as the picker takes them.
constexpr int ANSWER_EXIT = 999;

// A field of the picked product, NUL-ended whether or not the file ended it.
void field_text(const char* field, int length, char* out) {
    // `out` needs length + 1 bytes: a field filled to its last byte has no NUL of its own, and the
    // ending one then goes to out[length].
    int n = 0;
    while (n < length && field[n] != '\0') {
        out[n] = field[n];
        n++;
    }
    out[n] = '\0';
}

void use_value_font() {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(1);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
}

// Draws from picker_state.product, so the picked record must be there before the call; `number`
// only goes into the title.
void draw_summary(int number) {
    const ProductRecord& p = picker_state.product;
    draw_box_frame(BOX_X0, BOX_Y0, BOX_X1 - BOX_X0 - 200, BOX_Y1 - BOX_Y0 - 80, BOX_BODY_WHITE);
    draw_wide_title_tab(BOX_X0, BOX_Y0);
    char title[40];
    std::snprintf(title, sizeof title, "Product \"%d\" Information Summary", number);
    use_title_font();
    draw_text_centred(320, BOX_Y0 + 3, title, BOX_LINE_COLOUR);
    use_value_font();
    text_draw(LABEL_X, 125, "Model Number:");
    text_draw(LABEL_X, 150, "Description:");
    text_draw(LABEL_X, 175, "Product Category:");
    text_draw(LABEL_X, 200, "List Price:");
    // One buffer serves all four fields, so each text must be drawn before the next field_text
    // call overwrites it.
    char text[PRODUCT_TEXT_LENGTH + 1];
    field_text(p.model_number, MODEL_NUMBER_LENGTH, text);
    text_draw(VALUE_X, 125, text);
    field_text(p.description, PRODUCT_TEXT_LENGTH, text);
    text_draw(VALUE_X, 150, text);
    field_text(p.category, PRODUCT_TEXT_LENGTH, text);
    text_draw(VALUE_X, 175, text);
    text_draw(VALUE_X, 200, "$");
    field_text(p.list_price, LIST_PRICE_LENGTH, text);
    text_draw(PRICE_X, 200, text);

    use_title_font();
    const TextPiece first[] = {
        {"Type ", BOX_LINE_COLOUR},   {"Esc ", BOX_RED},         {"Key to ", BOX_LINE_COLOUR},
        {"Exit ", BOX_RED},           {"Without ", BOX_LINE_COLOUR}, {"Transfering ", BOX_LINE_COLOUR},
        {"Product(s)", BOX_LINE_COLOUR},
    };
    // The piece count is passed by hand here and for the second line; it must change with the
    // array.
    draw_pieces_centred(320, PROMPT_Y, first, 7);
    const TextPiece second[] = {
        {"Type ", BOX_LINE_COLOUR},      {"F2 ", BOX_RED},        {"Key to ", BOX_LINE_COLOUR},
        {"Transfer ", BOX_RED},          {"Product(s)", BOX_LINE_COLOUR}, {" -- ", BOX_LINE_COLOUR},
        {"Type ", BOX_LINE_COLOUR},      {"Any Other Key ", BOX_RED}, {"to Continue", BOX_LINE_COLOUR},
    };
    draw_pieces_centred(320, PROMPT_Y + PROMPT_STEP, second, 9);
}

}  // namespace

// Copies the key text of the list slot named by slot_index into place `n`, counted from 0. The
// entry is zeroed before the slot is checked, so a slot out of range leaves an empty entry, not an
// older pick.
void take_call_product(int n) {
    if (n < 0 || n >= PRODUCT_PLACES) return;
    char* entry = call_transfer_state.product_transfer_table[n];
    std::memset(entry, 0, PRODUCT_ENTRY_SIZE);
    const int slot = module_state.slot_index;
    if (slot < 0 || slot >= LIST_SLOTS) return;
    const char* text = module_state.list_slot_table[slot].key_text;
    // Stopping one byte short keeps the last zero of the memset as the ending NUL, which the trace
    // below relies on.
    for (int i = 0; i < PRODUCT_ENTRY_SIZE - 1 && text[i] != '\0'; i++) entry[i] = text[i];
    trace_event("product transfer take %d %s", n, entry);
}

// Uses only its first argument and answers through answer_word. A choice other than the three
// tested leaves answer_word as it was on entry, so the value set before the call stands.
void product_summary_prompt(int first, int, int, int) {
    ModuleState& s = module_state;
    // The pointer is hidden while the area is saved and drawn, so that its image does not get into
    // the saved picture; it must be visible again for the question.
    hide_pointer();
    save_screen_area(BOX_X0, BOX_Y0, BOX_X1, BOX_Y1);
    draw_summary(first);
    show_pointer();
    const int choice = ask_choice(ASK_EXIT_OTHER, QUESTION_HEIGHT);
    if (choice == CHOICE_ESC) s.answer_word = ANSWER_EXIT;
    if (choice == CHOICE_TAPBOX_ESC) s.answer_word = PICK_ANSWER_WAIT_AGAIN;
    if (choice == CHOICE_F2) s.answer_word = PICK_ANSWER_TAKE_AND_FINISH;
    hide_pointer();
    restore_screen_area(BOX_X0, BOX_Y0, BOX_X1, BOX_Y1);
    show_pointer();
}

void run_product_transfer() {
    ModuleState& s = module_state;
    CallTransferState& t = call_transfer_state;
    CallReportFormState& f = call_report_form_state;
    SalesCallReportRecord& r = call_report_state.call_report_image;
    // The picker shares this state with the form, so it is kept here and put back below. The two
    // switches are kept only to be compared, not restored.
    const int kept_mode = s.mode_word;
    const int kept_code = s.field_code;
    const int kept_module = s.module_id;
    const int kept_layout = s.key_icon_layout;
    const TapboxRowState kept_row = tapbox_state;
    const int kept_key_icons = s.key_icon_switch;
    const int kept_hover_help = s.hover_help_switch;
    const int row = f.form_row;
    // Only what this run takes can be copied.
    std::memset(t.product_transfer_table, 0, sizeof t.product_transfer_table);

    // The tests run in order: a row outside the products never touches the screen slot. Note the
    // differing success values, 1 for the query and 0 for the save.
    const bool saved = row >= FIRST_PRODUCT_ROW && row <= LAST_PRODUCT_ROW &&
                       save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_CAN_SAVE) == 1 &&
                       save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_SAVE) == 0;
    int taken = -1;
    if (saved) {
        s.field_code = FIELD_PICK_LIST;
        const int first = row - FIRST_PRODUCT_ROW + 1;
        const int result = pick_product(first);
        // `result` is the index of the last pick, so 0 means one product and a negative value
        // none. Leaving the program drops the picks.
        if (s.mode_word != MODE_LEAVE && result >= 0) {
            // From product 3 with result 2, k = 0 and 1 fill products[2] and products[3]; k = 2
            // would be product 5 and ends the loop, so taken is 2.
            for (int k = 0; k <= result && first + k <= PRODUCT_PLACES; k++) {
                std::memcpy(r.products[first - 1 + k], t.product_transfer_table[k], CALL_ENTRY_SIZE);
                taken = k + 1;
            }
        }
        // Must come before the redraws below, or the old picture would cover the new product
        // texts.
        save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_RESTORE);
    } else if (row >= FIRST_PRODUCT_ROW && row <= LAST_PRODUCT_ROW) {
        show_db_status(DBSTAT_NO_MEMORY);
    }
    save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_RELEASE);
    trace_event("product transfer copied %d from product %d", taken < 0 ? 0 : taken, row - FIRST_PRODUCT_ROW + 1);

    // Only now, since the test for MODE_LEAVE above needs the mode the picker left.
    s.mode_word = kept_mode;
    s.field_code = kept_code;
    s.module_id = kept_module;
    s.key_icon_layout = kept_layout;
    tapbox_state = kept_row;
    // The picker's switches act on the whole program: a key-icon row or
    // mouse help turned on or off there is shown so on the form as well,
    // not left as the saved screen had it.
    if (s.key_icon_switch != kept_key_icons) redraw_icon_rows(s.key_icon_switch, 0);
    if (s.hover_help_switch != kept_hover_help) {
        hide_pointer();
        draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_X, ICON_ROW_Y);
        show_pointer();
    }
    draw_call_transfer_icons();
    // The restored picture still shows the rows as they were before the copy, so their texts are
    // drawn again from the first row to the last.
    for (int k = 1; k <= MEETING_PAGE_ROWS; k++) show_meeting_texts(11 + k);
    // Moves on past the copied products: row 10 with two copied becomes row 12. With none copied
    // the row stays, and MEETING_PAGE_ROWS is the upper limit.
    if (taken > 0) {
        f.form_row += taken;
        if (f.form_row > MEETING_PAGE_ROWS) f.form_row = MEETING_PAGE_ROWS;
    }
    // Set on every path, even when the picker did not run. The module id restored above therefore
    // holds only during the redraws.
    s.entry_mode = ENTRY_REPLACE;
    s.transfer_state = 0;
    s.module_id = MODULE_SALES_CALL_REPORT;
    s.field_box_mode = FIELD_BOX_F6_ENDS;
}
