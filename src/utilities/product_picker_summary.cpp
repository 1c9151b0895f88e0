// The "Product Information Summary" box the forecaster builds show after a
// pick: the product's model number, description, category and list price,
// or on the category list the category's name alone.
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "module_state.h"
#include "product_picker.h"
#include "text.h"

namespace {

// Draws the summary box from picker_state, then holds the program for the pause. The argument
// decides how much is drawn: nothing, the bare frame, or the frame with its texts. Category and
// product lists share the code, with the box and its rows shifted by the list kind.
constexpr uint32_t SUMMARY_PAUSE_TICKS = 18;
constexpr int BOX_X = 100;
constexpr int LABEL_X = 120;
constexpr int VALUE_X = 250;
constexpr int CATEGORY_VALUE_X = 245;
constexpr int PRICE_X = 265;

void use_value_font() {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(1);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
}

// A field of the record, NUL-ended whether or not the file ended it.
void draw_field(int x, int y, const char* field, int length) {
    char text[PRODUCT_TEXT_LENGTH + 1];
    int n = 0;
    // The length bound matters because a field that fills its bytes has no NUL, and the copy would
    // run on into the next field of the record. The second bound keeps room in text for the
    // closing NUL.
    while (n < length && n < PRODUCT_TEXT_LENGTH && field[n] != '\0') {
        text[n] = field[n];
        n++;
    }
    text[n] = '\0';
    if (n > 0) text_draw(x, y, text);
}

}  // namespace

void draw_product_information_summary(int first) {
    if (first != SUMMARY_PAUSE_ONLY) {
        const PickerState& p = picker_state;
        const bool category = p.category_list != 0;
        const int y0 = category ? 130 : 100;
        draw_box_frame(BOX_X, y0, 240, category ? -20 : 50, BOX_BODY_WHITE);
        draw_wide_title_tab(BOX_X, y0);
        if (first != SUMMARY_EMPTY_BOX) {
            // Page and drawing state are changed below, so a copy is kept and put back once the
            // texts are drawn.
            const GfxState saved = gfx_state();
            gfx_set_page(0);
            use_title_font();
            draw_text_centred(320, y0 + 3, "Product Information Summary", BOX_LINE_COLOUR);
            use_value_font();
            // The category row sits at y1 + 50 in both layouts: y0 130 gives y1 105 and the row at
            // 155, y0 100 gives y1 125 and the row at 175, with the price at 200.
            const int y1 = category ? y0 - 25 : y0 + 25;
            text_draw(LABEL_X, y1 + 50, "Product Category:");
            if (category) {
                draw_field(CATEGORY_VALUE_X, y1 + 50, p.picked_text, PRODUCT_TEXT_LENGTH);
            } else {
                text_draw(LABEL_X, y1, "Model Number:");
                text_draw(LABEL_X, y1 + 25, "Description:");
                text_draw(LABEL_X, y1 + 75, "List Price:");
                text_draw(VALUE_X, y1 + 75, "$");
                draw_field(VALUE_X, y1, p.product.model_number, MODEL_NUMBER_LENGTH);
                draw_field(VALUE_X, y1 + 25, p.product.description, PRODUCT_TEXT_LENGTH);
                draw_field(VALUE_X, y1 + 50, p.product.category, PRODUCT_TEXT_LENGTH);
                draw_field(PRICE_X, y1 + 75, p.product.list_price, LIST_PRICE_LENGTH);
            }
            gfx_state_edit() = saved;
        }
    }
    // Outside every branch, so the pause also follows an empty box.
    clock_wait_ticks(SUMMARY_PAUSE_TICKS);
}
