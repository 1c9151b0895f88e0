// The forecasters (TAVRO5 and TAVRO6): their fillers of the product picker's hook slots.
// After a pick the summary box shows the product (or the category), and
// the pick goes into the forecaster's own words, from which the forecast
// key and the record's product fields are made. The other slots are empty.
#include "forecaster.h"
#include "product_picker.h"

namespace {

void copy_pick(char* dest, int size, const char* text) {
    int i = 0;
    for (; i + 1 < size && text[i] != '\0'; i++) dest[i] = text[i];
    for (; i < size; i++) dest[i] = '\0';
}

}  // namespace

void show_product_summary(int first, int, int, int) {
    const PickerState& p = picker_state;
    ForecasterState& f = forecaster_state;
    if (p.category_list != 0) {
        copy_pick(f.picked_category, PRODUCT_NAME_SIZE, p.picked_text);
    } else {
        copy_pick(f.picked_model, MODEL_NUMBER_SIZE, p.picked_model);
        copy_pick(f.picked_product, PRODUCT_NAME_SIZE, p.picked_text);
    }
    draw_product_information_summary(first);
}

void take_product_hook(int) {}

void product_transfer_hook() {}

int picker_print_prepare_hook() { return 0; }

void picker_print_hook() {}
