// The product and category pickers: the products of PRODUCT.TDB (or the
// product categories of PRODCAT.TDB) listed sixteen to a page, lettered
// a..p in two columns, picked by letter or click, and the "Product
// Information Summary" box of the product picked. Both databases are
// written by another module of the suite; the picker only reads them.
//
// ProductRecord (PRODUCT.TDB, index PRODUCT.TDX on field 0), 85 bytes,
// every field a text of key type 24:
//
//   offset  length  field
//   ------  ------  -----------------------------------------------
//        0      11  0 model number (the key, indexed and unique)
//       11      31  1 description
//       42      31  2 product category (the category's name)
//       73      12  3 list price (an amount text, "12.50")
//
// ProductCategoryRecord (PRODCAT.TDB, index PRODCAT.TDX on field 0), 31
// bytes:
//
//   offset  length  field
//   ------  ------  -----------------------------------------------
//        0      31  0 category name (the key, indexed and unique)
//
// The list slots of a page: for a product the description in the key
// text and the model number in the display text; for a category the name
// in the key text.
#pragma once

#include "list_marks.h"

#include <cstdint>

#include "database.h"

constexpr int MODEL_NUMBER_LENGTH = 11;
constexpr int PRODUCT_TEXT_LENGTH = 31;
constexpr int LIST_PRICE_LENGTH = 12;

struct ProductRecord {
    char model_number[MODEL_NUMBER_LENGTH];
    char description[PRODUCT_TEXT_LENGTH];
    char category[PRODUCT_TEXT_LENGTH];
    char list_price[LIST_PRICE_LENGTH];
};
static_assert(sizeof(ProductRecord) == 85);

struct ProductCategoryRecord {
    char name[PRODUCT_TEXT_LENGTH];
};
static_assert(sizeof(ProductCategoryRecord) == 31);

constexpr int PRODUCT_FIELD_COUNT = 4;
constexpr int PRODUCT_CATEGORY_FIELD_COUNT = 1;
constexpr int PRODUCT_MODEL_FIELD = 0;
constexpr int PRODUCT_DESCRIPTION_FIELD = 1;
constexpr int PRODUCT_CATEGORY_FIELD = 2;
constexpr int PRODUCT_PRICE_FIELD = 3;

extern const FieldDescriptor PRODUCT_FIELDS[PRODUCT_FIELD_COUNT];
extern const FieldDescriptor PRODUCT_CATEGORY_FIELDS[PRODUCT_CATEGORY_FIELD_COUNT];

constexpr const char* PRODUCT_FILE = "PRODUCT.TDB";
constexpr const char* PRODUCT_CATEGORY_FILE = "PRODCAT.TDB";

// Forecast type whose list is the category list.
constexpr int PICKER_CATEGORY_FORECAST_TYPE = 4;

// Mode word left when PRODUCT.TDB is missing at the start.
constexpr int MODE_NO_PRODUCTS = 6616;

// Messages of the picker.
constexpr int MSG_SELECT_PRODUCT = 313;  // a pick of an empty row
constexpr int MSG_NO_PRODUCTS = 364;     // no products on file

// Answers the sales call report's summary leaves in answer_word.
constexpr int PICK_ANSWER_WAIT_AGAIN = 1999;  // nothing taken, the list waits again
constexpr int PICK_ANSWER_REDRAW = 999;       // nothing taken, the list is drawn again
constexpr int PICK_ANSWER_TAKE_AND_FINISH = 6999;

// The summary's first argument: only the pause, or an empty box.
constexpr int SUMMARY_PAUSE_ONLY = 1000;
constexpr int SUMMARY_EMPTY_BOX = 2000;

// The most product rows a sales call report holds.
constexpr int PICKER_MAX_ROWS = 4;

// What the picker leaves behind (the module state of this unit).
struct PickerState {
    char picked_model[MODEL_NUMBER_LENGTH + 1];  // the product's model number
    char picked_text[PRODUCT_TEXT_LENGTH + 1];   // its description, or the category's name
    ProductRecord product;                       // the last product read
    int category_list;                           // 1 while the list is the category list
    int page;                                    // page shown, 1 = the first
    int record_count;                            // records of the list's database
    int picks;                                   // products taken in this run
    ListMarks page_marks;                        // where the page walks start
};
extern PickerState picker_state;

// Puts the picker's words back to zero (tests).
void reset_picker_state();

// The picker. rows_filled: the sales call report's product row the picks
// start at (1..4), 0 elsewhere. Returns 0 after a pick in the forecaster
// or after Esc (mode_word 99, every list slot blank), picks - 1 when the
// sales call report's picking finishes, -1 after a database failure, when
// the list's database is missing (mode_word 99) or when PRODUCT.TDB is
// missing (message 364, mode_word 6616).
int pick_product(int rows_filled);

// The title of the list in its frame, the mouse-help icon, the key
// captions and the key-icon switch.
void draw_picker_title();
// Opens the list's database, takes its record count and shows it in the
// records-found badge at (320, 80). 0 when it cannot be opened or locked.
int count_picker_records();
// Takes the mark off a row ('a'..'p') by copying back the strip
// highlight_list_entry kept on page 1.
void unhighlight_picker_row(char letter);
// The white bar with red end lines over a box frame's title tab.
void draw_wide_title_tab(int x, int y);

// The "Product Information Summary" box of the forecaster builds over the
// product in picker_state (a category's name on the category list), held
// 18 ticks; SUMMARY_PAUSE_ONLY only pauses, SUMMARY_EMPTY_BOX leaves the
// box empty.
void draw_product_information_summary(int first);

// Hooks: every program defines these.
//
// Each is defined once per program, in programs/tavroN/picker_hooks.cpp.
//
// After each pick: the forecasters show the summary box; the sales call
// report asks whether to take the product and leaves its answer in
// answer_word (PICK_ANSWER_*; any other value takes it).
void show_product_summary(int first, int second, int third, int fourth);
// The sales call report takes the product picked as its pick number n
// (0 for the first).
void take_product_hook(int n);
// Branches of modules outside these programs; empty in every build.
void product_transfer_hook();
int picker_print_prepare_hook();
void picker_print_hook();
