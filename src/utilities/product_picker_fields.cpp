// The field tables of PRODUCT.TDB and PRODCAT.TDB (layouts in
// product_picker.h) and the picker's words.
#include <cstddef>
#include <cstring>

#include "key_compare.h"
#include "product_picker.h"

// Tells the database code where each text of the two record types lies and which one is indexed,
// and holds the pickers' shared state. Row order must match the PRODUCT_*_FIELD numbers, while
// offsetof lets the offsets follow the structs.
const FieldDescriptor PRODUCT_FIELDS[PRODUCT_FIELD_COUNT] = {
    {offsetof(ProductRecord, model_number), MODEL_NUMBER_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE,
     "PRODUCT.TDX"},
    {offsetof(ProductRecord, description), PRODUCT_TEXT_LENGTH, KEY_STRING, 0, ""},
    {offsetof(ProductRecord, category), PRODUCT_TEXT_LENGTH, KEY_STRING, 0, ""},
    {offsetof(ProductRecord, list_price), LIST_PRICE_LENGTH, KEY_STRING, 0, ""},
};

const FieldDescriptor PRODUCT_CATEGORY_FIELDS[PRODUCT_CATEGORY_FIELD_COUNT] = {
    {offsetof(ProductCategoryRecord, name), PRODUCT_TEXT_LENGTH, KEY_STRING, FIELD_INDEXED | FIELD_UNIQUE,
     "PRODCAT.TDX"},
};

PickerState picker_state;

// Zero bytes also mean empty texts and the product list, as category_list becomes 0.
void reset_picker_state() { std::memset(&picker_state, 0, sizeof picker_state); }
