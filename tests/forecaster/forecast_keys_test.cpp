// The forecast keys of every forecast type and the two record layouts.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "forecast_records.h"

namespace {

// Pins down the text of forecast keys and the byte layout of the two record types that hold them.
// build_forecast_key makes the base key from type, year and names, suffixed_forecast_key adds a
// number to it, and forecast_key_fits tells whether the base leaves room for that number in a key
// field. The last test compares the field tables with the structs by offset and size. Stored data
// depends on both, so a change that breaks these tests also changes which existing records can be
// found.
const std::string DEL(1, '\x7f');

// Refusals come back as the text "<refused>", so good and bad cases compare the same way. The size
// argument can claim less room than the 120 bytes really there, which lets a test try short
// buffers.
std::string key_of(int type, int year, const char* name, const char* product, size_t size = 120) {
    char out[120];
    const int n = build_forecast_key(type, year, name, product, out, size);
    if (n < 0) return "<refused>";
    // The return value is the key's length without its terminator.
    EXPECT_EQ(static_cast<size_t>(n), std::string(out).size());
    return out;
}

TEST(ForecastKeys, EachTypeFollowsItsGrammar) {
    struct Case {
        int type, year;
        const char* name;
        const char* product;
        std::string expected;
    };
    // The year becomes a letter, 1 to 16 giving a to p. Types 1 and 4 put a tilde before it and
    // types 2 and 3 do not, which keeps, for example, an account key apart from an account and
    // product key of the same year. Type 1 also ends in DEL.
    const Case cases[] = {
        {1, 1, "Acme Tools", "", "Acme Tools" + DEL + "~a" + DEL},
        {1, 2, "Acme Tools", "", "Acme Tools" + DEL + "~b" + DEL},
        {1, 16, "Acme", "", "Acme" + DEL + "~p" + DEL},
        {2, 3, "Acme", "MX-100", "Acme" + DEL + "c" + DEL + "MX-100"},
        {3, 4, "", "MX-100", "MX-100" + DEL + "d"},
        {4, 5, "", "Hardware", "Hardware" + DEL + "~e"},
        // The category's leading run stops at its 11th character ...
        {4, 1, "", "Accessories and more", "Accessories" + DEL + "~a"},
        // ... and at the first character that is not a letter, digit, punctuation or blank.
        {4, 1, "", "Tools\x01Misc", "Tools" + DEL + "~a"},
        {4, 1, "", "Caf\xe9", "Caf" + DEL + "~a"},
    };
    for (const Case& c : cases) EXPECT_EQ(key_of(c.type, c.year, c.name, c.product), c.expected) << c.type;
}

TEST(ForecastKeys, UnknownTypesYearsAndShortBuffersAreRefused) {
    // Types 0 and 5 and years 0 and 17 lie just outside the accepted ranges of 1 to 4 and 1 to 16.
    EXPECT_EQ(key_of(0, 1, "A", ""), "<refused>");
    EXPECT_EQ(key_of(5, 1, "A", ""), "<refused>");
    EXPECT_EQ(key_of(1, 0, "A", ""), "<refused>");
    EXPECT_EQ(key_of(1, 17, "A", ""), "<refused>");
    // "Acme" DEL "~a" DEL is 8 characters: 9 bytes hold it, 8 do not.
    EXPECT_EQ(key_of(1, 1, "Acme", "", 9), "Acme" + DEL + "~a" + DEL);
    EXPECT_EQ(key_of(1, 1, "Acme", "", 8), "<refused>");
}

TEST(ForecastKeys, SuffixesAreFourDigitsAfterDel) {
    const std::string k = "Acme" + DEL + "~b" + DEL;
    char out[80];
    struct Case {
        int suffix;
        const char* digits;
    };
    // Numbers are padded with zeros to a fixed four digits, so that text order is also number
    // order.
    const Case cases[] = {{1, "0001"}, {9, "0009"}, {10, "0010"}, {3999, "3999"}};
    for (const Case& c : cases) {
        // The suffix adds five characters, DEL and four digits. As a type 1 key already ends in
        // DEL, two DELs stand together: the 8 characters of k become 13.
        ASSERT_EQ(suffixed_forecast_key(k.c_str(), c.suffix, out, sizeof out), static_cast<int>(k.size() + 5));
        EXPECT_EQ(std::string(out), k + DEL + c.digits);
    }
    EXPECT_EQ(suffixed_forecast_key(k.c_str(), 0, out, sizeof out), -1) << "0000 is never used";
    EXPECT_EQ(suffixed_forecast_key(k.c_str(), 4000, out, sizeof out), -1);
    EXPECT_EQ(suffixed_forecast_key(k.c_str(), 1, out, k.size() + 5), -1) << "no room for the NUL";
}

TEST(ForecastKeys, FitCountsTheSuffixAndTheTerminator) {
    // Product build: 16-byte key, so K may have 10 characters.
    EXPECT_TRUE(forecast_key_fits(key_of(3, 1, "", "ABCDEFGH").c_str(), PRODUCT_KEY_SIZE));   // 8 + 2
    // Eleven characters of key, five of suffix and the NUL need 17 bytes, one more than the field
    // has.
    EXPECT_FALSE(forecast_key_fits(key_of(3, 1, "", "ABCDEFGHI").c_str(), PRODUCT_KEY_SIZE)); // 9 + 2
    EXPECT_TRUE(forecast_key_fits(key_of(4, 1, "", "Hardwar").c_str(), PRODUCT_KEY_SIZE));    // 7 + 3
    EXPECT_FALSE(forecast_key_fits(key_of(4, 1, "", "Hardware").c_str(), PRODUCT_KEY_SIZE));  // 8 + 3
    // Account build: 78-byte key, K up to 72 characters: a name of 68 for type 1.
    const std::string name68(68, 'n');
    // The name's 68 characters plus DEL, tilde, letter and DEL make 72. Five for the suffix and
    // one for the NUL fill the 78 bytes exactly.
    EXPECT_TRUE(forecast_key_fits(key_of(1, 1, name68.c_str(), "").c_str(), ACCOUNT_KEY_SIZE));
    EXPECT_FALSE(forecast_key_fits(key_of(1, 1, (name68 + "n").c_str(), "").c_str(), ACCOUNT_KEY_SIZE));
}

TEST(ForecastRecords, FieldTablesMatchTheRecordLayouts) {
    struct Case {
        const FieldDescriptor* fields;
        // Offsets are listed in the order of the field table, so position i here must describe the
        // same field as fields[i].
        size_t offsets[FORECAST_FIELD_COUNT];
        size_t size;
        const char* index;
    };
    const Case cases[] = {
        {FORECAST_FIELDS,
         {offsetof(ForecastRecord, key), offsetof(ForecastRecord, model_number), offsetof(ForecastRecord, product),
          offsetof(ForecastRecord, first_year), offsetof(ForecastRecord, second_year),
          offsetof(ForecastRecord, months), offsetof(ForecastRecord, quarters), offsetof(ForecastRecord, year),
          offsetof(ForecastRecord, second_amount), offsetof(ForecastRecord, weeks)},
         sizeof(ForecastRecord), "FORECAST.TDX"},
        {PRODUCT_FORECAST_FIELDS,
         {offsetof(ProductForecastRecord, key), offsetof(ProductForecastRecord, category),
          offsetof(ProductForecastRecord, product), offsetof(ProductForecastRecord, first_year),
          offsetof(ProductForecastRecord, second_year), offsetof(ProductForecastRecord, months),
          offsetof(ProductForecastRecord, quarters), offsetof(ProductForecastRecord, year),
          offsetof(ProductForecastRecord, second_amount), offsetof(ProductForecastRecord, weeks)},
         sizeof(ProductForecastRecord), "PFORCAST.TDX"},
    };
    for (const Case& c : cases) {
        // Holds where the previous field ended. Each field has to start there, so padding added
        // between struct members, or a wrong length in the table, fails at the first field it
        // shifts.
        size_t end = 0;
        for (int i = 0; i < FORECAST_FIELD_COUNT; i++) {
            EXPECT_EQ(c.fields[i].offset, c.offsets[i]) << i;
            EXPECT_EQ(c.fields[i].offset, end) << "fields follow each other: " << i;
            EXPECT_EQ(c.fields[i].key_type, 24) << i;
            // Only field 0, the key, is indexed and unique. The other fields carry no flags.
            EXPECT_EQ(c.fields[i].flags, i == 0 ? FIELD_INDEXED | FIELD_UNIQUE : 0) << i;
            end = c.fields[i].offset + c.fields[i].length;
        }
        // The last field must end at the struct's size, which rules out padding at the tail as
        // well.
        EXPECT_EQ(end, c.size);
        EXPECT_STREQ(c.fields[0].index_name, c.index);
    }
    // The repeated amounts are one field each: twelve months of 12 bytes here, then four quarters
    // of 16 and fifty-two weeks of 11.
    EXPECT_EQ(FORECAST_FIELDS[5].length, 12 * 12);
    EXPECT_EQ(FORECAST_FIELDS[6].length, 4 * 16);
    EXPECT_EQ(FORECAST_FIELDS[9].length, 52 * 11);
    EXPECT_EQ(PRODUCT_FORECAST_FIELDS[0].length, 16);
}

}  // namespace
