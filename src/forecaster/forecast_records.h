// The forecast records as stored, and the grammar of their keys.
//
// ForecastRecord (FORECAST.TDB, account build), 942 bytes, ten fields:
//   field  offset  size  content
//   0      0       78    key (grammar below); unique index FORECAST.TDX
//   1      78      11    model number of the forecast's product (type 2), else empty
//   2      89      31    description of the forecast's product (type 2), else empty
//   3      120     5     first calendar year of the fiscal year, four digits
//   4      125     5     second calendar year (fiscal year not starting in January), else empty
//   5      130     144   12 month amounts of 12 bytes, fiscal month 1 first
//   6      274     64    4 quarter amounts of 16 bytes, fiscal quarter 1 first
//   7      338     16    year amount
//   8      354     16    second amount, stored empty
//   9      370     572   52 week amounts of 11 bytes, fiscal week 1 first
//
// ProductForecastRecord (PFORCAST.TDB, product build), 900 bytes, ten fields:
//   field  offset  size  content
//   0      0       16    key (product grammar below); unique index PFORCAST.TDX
//   1      16      31    product category name (type 4), else empty
//   2      47      31    product description (type 3), else empty
//   3      78      5     first year, as above
//   4      83      5     second year, as above
//   5      88      144   12 x 12 month amounts
//   6      232     64    4 x 16 quarter amounts
//   7      296     16    year amount
//   8      312     16    second amount, stored empty
//   9      328     572   52 x 11 week amounts
//
// Every field is a NUL-ended text (key type 24, string); only field 0 is
// indexed, and it is unique. Amounts are digits, a point and two decimals
// ("0.00", "1234.50"), no sign, no separators; an unused byte is NUL.
//
// Key grammar (DEL = 127; year letter = 'a' + year_index - 1, 'a' 1994 .. 'p' 2009):
//   type 1 account:               name DEL "~" letter DEL
//   type 2 account and product:   name DEL letter DEL model-number
//   type 3 product:               model-number DEL letter
//   type 4 product category:      category-run DEL "~" letter
// where category-run is the category name's leading run of letters,
// digits, punctuation and blanks, at most 11 characters. That is the built
// key K. A forecast saved in edit mode is stored under K itself; one saved
// as new under K DEL and a four-digit suffix "0001" .. "3999", the first
// that is free. The "~" marks the whole-account and whole-category
// forecasts. A key that would not fit its field with the suffix and the
// NUL is refused (see forecast_key_fits), so stored keys are never cut.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database.h"

constexpr int FORECAST_FIELD_COUNT = 10;
constexpr uint16_t FORECAST_KEY_FIELD = 0;
constexpr uint16_t FORECAST_NAME_FIELD = 1;     // model number / category
constexpr uint16_t FORECAST_PRODUCT_FIELD = 2;  // product description
constexpr uint16_t FORECAST_FIRST_YEAR_FIELD = 3;
constexpr uint16_t FORECAST_SECOND_YEAR_FIELD = 4;
constexpr uint16_t FORECAST_MONTHS_FIELD = 5;
constexpr uint16_t FORECAST_QUARTERS_FIELD = 6;
constexpr uint16_t FORECAST_YEAR_FIELD = 7;
constexpr uint16_t FORECAST_SECOND_AMOUNT_FIELD = 8;
constexpr uint16_t FORECAST_WEEKS_FIELD = 9;

constexpr int FORECAST_MONTHS = 12;
constexpr int FORECAST_QUARTERS = 4;
constexpr int FORECAST_WEEKS = 52;
constexpr int MONTH_AMOUNT_SIZE = 12;
constexpr int QUARTER_AMOUNT_SIZE = 16;
constexpr int YEAR_AMOUNT_SIZE = 16;
constexpr int WEEK_AMOUNT_SIZE = 11;
constexpr int YEAR_TEXT_SIZE = 5;
constexpr int MODEL_NUMBER_SIZE = 11;
constexpr int PRODUCT_NAME_SIZE = 31;

constexpr int ACCOUNT_KEY_SIZE = 78;
constexpr int PRODUCT_KEY_SIZE = 16;
constexpr int CATEGORY_RUN_MAX = 11;
constexpr int KEY_SUFFIX_FIRST = 1;
constexpr int KEY_SUFFIX_LAST = 3999;
constexpr int KEY_SUFFIX_LENGTH = 5;  // DEL and four digits
constexpr char KEY_DEL = 127;

constexpr int FORECAST_TYPE_ACCOUNT = 1;
constexpr int FORECAST_TYPE_ACCOUNT_PRODUCT = 2;
constexpr int FORECAST_TYPE_PRODUCT = 3;
constexpr int FORECAST_TYPE_CATEGORY = 4;

struct ForecastRecord {
    char key[ACCOUNT_KEY_SIZE];
    char model_number[MODEL_NUMBER_SIZE];
    char product[PRODUCT_NAME_SIZE];
    char first_year[YEAR_TEXT_SIZE];
    char second_year[YEAR_TEXT_SIZE];
    char months[FORECAST_MONTHS][MONTH_AMOUNT_SIZE];
    char quarters[FORECAST_QUARTERS][QUARTER_AMOUNT_SIZE];
    char year[YEAR_AMOUNT_SIZE];
    char second_amount[YEAR_AMOUNT_SIZE];
    char weeks[FORECAST_WEEKS][WEEK_AMOUNT_SIZE];
};
static_assert(sizeof(ForecastRecord) == 942);

struct ProductForecastRecord {
    char key[PRODUCT_KEY_SIZE];
    char category[PRODUCT_NAME_SIZE];
    char product[PRODUCT_NAME_SIZE];
    char first_year[YEAR_TEXT_SIZE];
    char second_year[YEAR_TEXT_SIZE];
    char months[FORECAST_MONTHS][MONTH_AMOUNT_SIZE];
    char quarters[FORECAST_QUARTERS][QUARTER_AMOUNT_SIZE];
    char year[YEAR_AMOUNT_SIZE];
    char second_amount[YEAR_AMOUNT_SIZE];
    char weeks[FORECAST_WEEKS][WEEK_AMOUNT_SIZE];
};
static_assert(sizeof(ProductForecastRecord) == 900);

constexpr uint16_t FORECAST_RECORD_SIZE = sizeof(ForecastRecord);
constexpr uint16_t PRODUCT_FORECAST_RECORD_SIZE = sizeof(ProductForecastRecord);
constexpr int FORECAST_RECORD_MAX = sizeof(ForecastRecord);

constexpr const char* FORECAST_FILE = "FORECAST.TDB";
constexpr const char* PRODUCT_FORECAST_FILE = "PFORCAST.TDB";

extern const FieldDescriptor FORECAST_FIELDS[FORECAST_FIELD_COUNT];
extern const FieldDescriptor PRODUCT_FORECAST_FIELDS[FORECAST_FIELD_COUNT];

// The year letter of a year index 1..16 ('a' .. 'p'); 0 for any other index.
char forecast_year_letter(int year_index);

// The category name's part that enters a type-4 key: its leading run of
// letters, digits, punctuation and blanks, at most 11 characters, into
// out (size bytes, always NUL-ended). Returns the run's length.
int category_key_run(const char* category, char* out, size_t size);

// Builds the key K of a forecast of this type into out (size bytes):
// name is the account name (types 1 and 2), product the model number
// (types 2 and 3) or the category name (type 4). Returns the key's length,
// or -1 for an unknown type or year, or a key that does not fit size - 1.
int build_forecast_key(int type, int year_index, const char* name, const char* product, char* out,
                       size_t size);

// K DEL and the four-digit suffix (1..3999) into out; -1 when it does not
// fit or the suffix is out of range, else the length.
int suffixed_forecast_key(const char* key, int suffix, char* out, size_t size);

// True when K, its suffix and the NUL fit a key field of field_size bytes.
bool forecast_key_fits(const char* key, int field_size);
