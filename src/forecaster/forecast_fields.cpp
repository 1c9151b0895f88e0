// The field tables of the two forecast records (layouts in forecast_records.h).
#include "forecast_records.h"

#include "key_compare.h"

namespace {

// Gives the database the offset, size, key type and index of each field in two records of ten
// string fields.
constexpr uint16_t NONE = 0;
constexpr uint16_t KEY = FIELD_INDEXED | FIELD_UNIQUE;

}  // namespace

// Each offset is the previous offset plus its size, as in 78 + 11 = 89; resizing a field moves all
// that follow.
const FieldDescriptor FORECAST_FIELDS[FORECAST_FIELD_COUNT] = {
    {0, 78, KEY_STRING, KEY, "FORECAST.TDX"},
    {78, 11, KEY_STRING, NONE, ""},
    {89, 31, KEY_STRING, NONE, ""},
    {120, 5, KEY_STRING, NONE, ""},
    {125, 5, KEY_STRING, NONE, ""},
    {130, 144, KEY_STRING, NONE, ""},
    {274, 64, KEY_STRING, NONE, ""},
    {338, 16, KEY_STRING, NONE, ""},
    {354, 16, KEY_STRING, NONE, ""},
    {370, 572, KEY_STRING, NONE, ""},
};

// From the third row on the sizes match the table above, with offsets 42 lower.
const FieldDescriptor PRODUCT_FORECAST_FIELDS[FORECAST_FIELD_COUNT] = {
    {0, 16, KEY_STRING, KEY, "PFORCAST.TDX"},
    {16, 31, KEY_STRING, NONE, ""},
    {47, 31, KEY_STRING, NONE, ""},
    {78, 5, KEY_STRING, NONE, ""},
    {83, 5, KEY_STRING, NONE, ""},
    {88, 144, KEY_STRING, NONE, ""},
    {232, 64, KEY_STRING, NONE, ""},
    {296, 16, KEY_STRING, NONE, ""},
    {312, 16, KEY_STRING, NONE, ""},
    {328, 572, KEY_STRING, NONE, ""},
};
