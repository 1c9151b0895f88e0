// The product build's forecasts (PFORCAST.TDB) loaded and saved in this
// process: the picked product or category goes into its field, new keys
// take their suffix within the 16-byte key, an edit replaces the record
// under its key, and a view switch keeps the amounts typed so far.
#include <cstdio>
#include <cstring>
#include <string>

#include "../shell/dialog_test_support.h"
#include "database.h"
#include "forecaster.h"
#include "module_program.h"

const ModuleProgram module_program = {"TAVRO6.EXE", "TAVRO6.EXE", 0, 6, 6, MODULE_SALES_FORECASTER, 0};

namespace {

// A one-character string rather than a char, so that "MX-100" + DEL joins text; adding a char to a
// literal would only move the pointer.
const std::string DEL(1, '\x7f');
constexpr int KEY_F2 = 60;

// Replaces exactly as many bytes as the text has, so the record keeps its length and the zero
// bytes behind the text stay as its terminator. The text must fit before the end of the record, or
// the string would grow.
void put(std::string& record, size_t offset, const std::string& text) { record.replace(offset, text.size(), text); }

// A product forecast record: key, category, product, years, month texts
// (quarters and year follow from them).
std::string product_record(const std::string& key, const std::string& category, const std::string& product,
                           const std::string& months_1_to_3, const std::string& quarter_1) {
    // Everything not put below stays zero. The tests compare whole records, so stray bytes behind
    // a field's terminator count as a difference too.
    std::string r(PRODUCT_FORECAST_RECORD_SIZE, '\0');
    put(r, 0, key);
    put(r, 16, category);
    put(r, 47, product);
    put(r, 78, "1995");
    // Twelve texts of 12 bytes run from 88 to 232, where the four 16-byte quarter texts begin;
    // those end at 296, the place of the year total.
    for (int m = 0; m < 12; m++) put(r, 88 + 12 * static_cast<size_t>(m), m < 3 ? months_1_to_3 : "0.00");
    put(r, 232, quarter_1);
    for (int q = 1; q < 4; q++) put(r, 232 + 16 * static_cast<size_t>(q), "0.00");
    // The other three quarters are zero, so the year equals the first quarter: "30.75" gives
    // "30.75". The text must be a number, as std::stod throws otherwise.
    double year = std::stod(quarter_1);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", year);
    put(r, 296, text);
    return r;
}

class ProductStorageTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // This state is global and would otherwise carry picks and amounts from one test into the
        // next.
        forecaster_state = ForecasterState{};
        ModuleState& s = module_state;
        s.module_id = MODULE_SALES_FORECASTER;
        s.year_index = 2;
        s.fiscal_start_quarter = 1;
        s.key_icon_switch = KEY_ICONS_OFF;
    }

    // One run as the main loop makes it: the key built, the forecast
    // loaded, the month texts typed, then F2.
    void start(int mode, int type, const char* pick) {
        ModuleState& s = module_state;
        ForecasterState& f = forecaster_state;
        s.mode_word = mode;
        s.forecast_type = type;
        s.answer_word = 0;
        s.slot_index = 0;
        // Both picks are cleared first, so a product run leaves the category empty and the
        // reverse.
        std::memset(f.picked_model, 0, sizeof f.picked_model);
        std::memset(f.picked_category, 0, sizeof f.picked_category);
        if (type == FORECAST_TYPE_PRODUCT) {
            std::strcpy(f.picked_model, pick);
            std::strcpy(f.picked_product, "Drill press");
        } else {
            std::strcpy(f.picked_category, pick);
        }
        // The key goes into the slot before load_forecast runs. A failed assertion here returns
        // from start() only; the calling test goes on.
        ASSERT_GT(build_forecast_key(type, s.year_index, "", pick, forecast_slot_key(), sizeof(ListSlot)), 0);
        set_fiscal_year_texts();
        s.forecast_view = VIEW_MONTHLY;
        load_forecast();
    }
    void type_months(const char* amount) {
        // Only the first three months are overwritten, which make up the first quarter: three
        // times 10.25 gives 30.75.
        for (int m = 0; m < 3; m++) std::strcpy(forecast_month_text(m), amount);
    }
    void save() {
        // The key and the scripted Enters must be in place before save_forecast is called. The
        // save leaves mode_word at MODE_LEAVE, so another run has to begin with start().
        module_state.last_key = KEY_F2;
        script("key Enter\nkey Enter\nkey Enter\n");
        EXPECT_EQ(save_forecast(), 0);
        EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
        EXPECT_EQ(forecaster_state.leave_flag, LEAVE_DONE);
    }

    // Reads the records back through a newly opened database, not from the forecast state. If the
    // file can't be opened the list is empty, and the callers' size checks fail.
    std::vector<std::string> stored() {
        std::vector<std::string> records;
        Database* db = db_open(PRODUCT_FORECAST_FILE, "r", FORECAST_FIELD_COUNT, PRODUCT_FORECAST_FIELDS);
        if (db == nullptr) return records;
        EXPECT_EQ(db_lock(db, DB_LOCK_READ_WAIT), 0);
        // The walk ends at the first nonzero result or at position 0; the position serves only as
        // this stop test.
        for (int r = db_first(db, 0); r == 0 && db_get_position(db, &position) == 0 && position != 0;
             r = db_next(db, 0)) {
            // The buffer has the full record size because db_read_record fills it in place, and
            // std::string keeps the embedded zero bytes for the comparison.
            std::string record(PRODUCT_FORECAST_RECORD_SIZE, '\0');
            EXPECT_EQ(db_read_record(db, record.data()), 0);
            records.push_back(record);
        }
        EXPECT_EQ(db_close(db), 0);
        return records;
    }
    uint32_t position = 0;
};

TEST_F(ProductStorageTest, NewProductForecastsTakeSuffixesWithinTheShortKey) {
    start(MODE_NEW, FORECAST_TYPE_PRODUCT, "MX-100");
    type_months("10.25");
    save();
    start(MODE_NEW, FORECAST_TYPE_PRODUCT, "MX-100");
    type_months("1");
    save();
    const std::vector<std::string> records = stored();
    ASSERT_EQ(records.size(), 2u);
    // With a suffix the key is 6 + 1 + 1 + 1 + 4 = 13 characters. The second record also shows
    // that a month is stored as typed, "1", while its quarter is formatted as "3.00".
    const std::string k = "MX-100" + DEL + "b";
    EXPECT_EQ(records[0], product_record(k + DEL + "0001", "", "Drill press", "10.25", "30.75"));
    EXPECT_EQ(records[1], product_record(k + DEL + "0002", "", "Drill press", "1", "3.00"));
}

TEST_F(ProductStorageTest, CategoryForecastKeepsItsNameAndKeyRun) {
    start(MODE_NEW, FORECAST_TYPE_CATEGORY, "Hardwar");
    type_months("2.50");
    save();
    const std::vector<std::string> records = stored();
    ASSERT_EQ(records.size(), 1u);
    // This key has 15 characters, which leaves one byte of the 16 for the terminator. A category
    // key carries "~b" where a product key has "b".
    EXPECT_EQ(records[0], product_record("Hardwar" + DEL + "~b" + DEL + "0001", "Hardwar", "", "2.50", "7.50"));
}

TEST_F(ProductStorageTest, EditReplacesTheRecordUnderItsKey) {
    start(MODE_EDIT, FORECAST_TYPE_PRODUCT, "MX-100");
    type_months("5.00");
    save();
    start(MODE_EDIT, FORECAST_TYPE_PRODUCT, "MX-100");
    EXPECT_STREQ(forecast_month_text(0), "5.00") << "the stored forecast is loaded";
    type_months("7.00");
    save();
    const std::vector<std::string> records = stored();
    ASSERT_EQ(records.size(), 1u);
    // An edited forecast has no number suffix, so both saves meet under the same key and one
    // record remains.
    EXPECT_EQ(records[0], product_record("MX-100" + DEL + "b", "", "Drill press", "7.00", "21.00"));
}

// Only a month text that does not begin with a printable character is
// taken as empty: a blank is printable, so its amount is kept and totalled.
TEST_F(ProductStorageTest, MonthTextsBecomeZeroOnlyWhenTheyDoNotBeginPrintably) {
    struct Case {
        const char* typed;
        const char* stored;
        const char* quarter;
    };
    // The second text is split in two literals because "\x015" would be read as a single hex
    // escape, swallowing the 5.
    const Case cases[] = {
        {"", "0.00", "0.00"},
        {"\x01" "5.00", "0.00", "0.00"},
        {" 5.00", " 5.00", "15.00"},
        {"5.00", "5.00", "15.00"},
    };
    for (const Case& c : cases) {
        // Both files go, so that each case starts without the record saved by the case before.
        std::remove(PRODUCT_FORECAST_FILE);
        std::remove("PFORCAST.TDX");
        start(MODE_EDIT, FORECAST_TYPE_PRODUCT, "MX-100");
        type_months(c.typed);
        save();
        const std::vector<std::string> records = stored();
        ASSERT_EQ(records.size(), 1u) << c.stored;
        EXPECT_EQ(records[0], product_record("MX-100" + DEL + "b", "", "Drill press", c.stored, c.quarter))
            << "typed '" << c.typed << "'";
    }
}

TEST_F(ProductStorageTest, ViewSwitchKeepsTheTypedAmounts) {
    start(MODE_EDIT, FORECAST_TYPE_PRODUCT, "MX-100");
    type_months("5.00");
    save();
    for (int answer : {ANSWER_SWITCHED_FIRST, ANSWER_SWITCHED_AGAIN}) {
        start(MODE_EDIT, FORECAST_TYPE_PRODUCT, "MX-100");
        type_months("8.00");
        // Set after start(), which resets answer_word to 0. The file still holds 5.00, so a reload
        // from it would show 5.00 and 15.00 instead of 8.00 and 24.00. Nothing is saved in the
        // loop, which keeps this true for the second answer.
        module_state.answer_word = answer;
        module_state.forecast_view = VIEW_SUMMARY;
        load_forecast();
        EXPECT_STREQ(forecast_month_text(0), "8.00") << answer;
        EXPECT_STREQ(forecast_quarter_text(0), "24.00") << answer;
    }
}

}  // namespace
