// The organizer parameters record: loading, the digit clean-up, saving,
// and a missing file.
#include <gtest/gtest.h>

#include <cstring>

#include "database.h"
#include "module_state.h"
#include "parameters.h"
#include "shell_test_support.h"

namespace {

ParameterRecord make_record(const char* area, const char* rate, int switch_word, int quarter, int printer,
                            int video) {
    // Zeroing the record first supplies the closing NULs: three of the four area code bytes and
    // two of the three rate bytes are copied below. The area must therefore have at least three
    // characters and the rate two.
    ParameterRecord r{};
    std::memcpy(r.key, PARAMETER_KEY, 2);
    set_parameter_word(r.key_icon_switch, switch_word);
    set_parameter_word(r.video_mode, video);
    std::memcpy(r.area_code, area, 3);
    set_parameter_word(r.fiscal_start_quarter, quarter);
    set_parameter_word(r.printer_flag, printer);
    std::memcpy(r.mileage_rate, rate, 2);
    return r;
}

// Makes the file and, unless record is null, puts that one record in it. A null record leaves a
// file that exists but is empty, which loading treats differently from a missing one.
bool create_parameters(const ParameterRecord* record) {
    if (db_create(PARAMETERS_FILE, PARAMETER_RECORD_SIZE, PARAMETER_FIELD_COUNT, PARAMETER_FIELDS) != 0) return false;
    if (record == nullptr) return true;
    Database* db = db_open(PARAMETERS_FILE, "r+", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) return false;
    // The insert is tried only once the write lock is held.
    bool ok = db_lock(db, DB_LOCK_WRITE) == 0 && db_insert(db, record) == 0;
    // The close stands first in the condition so that it runs even when the lock or the insert
    // failed; with ok in front it would be skipped.
    return db_close(db) == 0 && ok;
}

// Record "2" as stored, and how many records the file holds.
bool read_stored(ParameterRecord* out, int32_t* count) {
    Database* db = db_open(PARAMETERS_FILE, "r", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) return false;
    bool ok = db_lock(db, DB_LOCK_READ) == 0;
    *count = db_record_count(db);
    // The order matters: db_read_record is given no key, so it depends on db_find having just
    // found the record. A find counts as a hit only when it returns 1.
    ok = ok && db_find(db, 0, PARAMETER_KEY) == 1 && db_read_record(db, out) == 0;
    db_close(db);
    return ok;
}

class ParametersTest : public ::testing::Test {
protected:
    InScratchDir scratch;
    void SetUp() override {
        reset_module_state();
        scratch.enter();
        ASSERT_FALSE(scratch.dir.empty());
    }
    void TearDown() override { scratch.leave(); }
};

TEST_F(ParametersTest, LoadsTheSettings) {
    ParameterRecord r = make_record("212", "05", 9, 3, 1, 7);
    ASSERT_TRUE(create_parameters(&r));
    // Set before the load so that a change would show; a missing file makes load_parameters
    // overwrite this word.
    module_state.mode_word = 15;
    load_parameters();
    EXPECT_EQ(module_state.mode_word, 15) << "a present file leaves mode_word alone";
    EXPECT_EQ(module_state.key_icon_switch, 9);
    EXPECT_STREQ(module_state.area_code, "212");
    EXPECT_EQ(module_state.fiscal_start_quarter, 3);
    EXPECT_EQ(module_state.printer_flag, 1);
    // The record holds the two digits "05" only; the point in front is added while loading.
    EXPECT_STREQ(module_state.mileage_rate_text, ".05");
    // The video mode is checked in the loaded record itself, where it is still in stored form and
    // needs parameter_word to read it.
    EXPECT_EQ(parameter_word(module_state.parameters.video_mode), 7);
}

TEST_F(ParametersTest, EachNonDigitBecomesNulOnItsOwn) {
    struct Case {
        const char* area;
        const char* rate;
        // Exactly three characters with no closing NUL, since a NUL may be one of the expected
        // values.
        const char area_chars[3];
        const char* rate_text;
    };
    // Digits after a bad character keep their places: "9a1" becomes 9, NUL, 1 and not "91". In the
    // rate "a5" the NUL comes right after the point, so the text reads as just ".".
    const Case cases[] = {
        {"9a1", "3x", {'9', '\0', '1'}, ".3"},
        {"x12", "a5", {'\0', '1', '2'}, "."},
        {"000", "00", {'0', '0', '0'}, ".00"},
    };
    for (const Case& c : cases) {
        // Each case creates the file anew, so the data file and its index from the case before are
        // removed together.
        remove_tree(scratch.dir + "/TAVPARAM.TDB");
        remove_tree(scratch.dir + "/TAVPARAM.TDX");
        ParameterRecord r = make_record(c.area, c.rate, 0, 1, 0, 3);
        ASSERT_TRUE(create_parameters(&r));
        load_parameters();
        // Compared as bytes, because a string comparison would stop at a NUL in the middle and
        // miss the digit behind it.
        EXPECT_EQ(std::memcmp(module_state.area_code, c.area_chars, 3), 0) << c.area;
        EXPECT_EQ(module_state.area_code[3], '\0');
        EXPECT_EQ(std::memcmp(module_state.mileage_rate_text, c.rate_text, std::strlen(c.rate_text)), 0) << c.rate;
        EXPECT_EQ(module_state.mileage_rate_text[0], '.');
    }
}

TEST_F(ParametersTest, MissingFileIsSilentBothWays) {
    module_state.mode_word = 15;
    module_state.fiscal_start_quarter = 2;
    load_parameters();
    EXPECT_EQ(module_state.mode_word, MODE_NO_PARAMETERS);
    EXPECT_EQ(module_state.fiscal_start_quarter, 2) << "the settings in memory stay";
    save_parameters(0, 0, 0, 0);
    // Saving is tried with four zeros and with other values, as the two take different paths
    // through the digit clean-up; neither may create the file.
    save_parameters(9, 1, 2, 3);
    EXPECT_FALSE(path_exists(scratch.dir + "/TAVPARAM.TDB")) << "these programs never create the file";
    EXPECT_FALSE(path_exists(scratch.dir + "/TAVPARAM.TDX"));
}

TEST_F(ParametersTest, SaveReplacesRecordTwoAndKeepsTheVideoMode) {
    // The video mode 7 differs from the 3 used in other tests. Nothing below sets it, so finding 7
    // after the save shows it was carried over from the old record.
    ParameterRecord r = make_record("212", "05", 0, 1, 0, 7);
    ASSERT_TRUE(create_parameters(&r));
    load_parameters();
    module_state.key_icon_switch = 9;
    module_state.fiscal_start_quarter = 4;
    module_state.printer_flag = 1;
    std::memcpy(module_state.area_code, "415", 4);
    std::memcpy(module_state.mileage_rate_text, ".31", 4);
    save_parameters(0, 0, 0, 0);
    ParameterRecord stored{};
    int32_t count = 0;
    ASSERT_TRUE(read_stored(&stored, &count));
    EXPECT_EQ(count, 1) << "the old record is replaced, not kept beside the new";
    EXPECT_EQ(parameter_word(stored.key_icon_switch), 9);
    EXPECT_EQ(parameter_word(stored.fiscal_start_quarter), 4);
    EXPECT_EQ(parameter_word(stored.printer_flag), 1);
    EXPECT_EQ(parameter_word(stored.video_mode), 7);
    EXPECT_EQ(std::memcmp(stored.area_code, "415", 4), 0);
    // The point of ".31" is not stored. Three bytes are compared, so the NUL after the digits is
    // checked too.
    EXPECT_EQ(std::memcmp(stored.mileage_rate, "31", 3), 0);
    // And a fresh load reads the same back.
    reset_module_state();
    load_parameters();
    EXPECT_STREQ(module_state.area_code, "415");
    EXPECT_STREQ(module_state.mileage_rate_text, ".31");
    EXPECT_EQ(module_state.key_icon_switch, 9);
}

TEST_F(ParametersTest, CleanUpOnlyWhenARequestAsksForIt) {
    ParameterRecord r = make_record("212", "05", 0, 1, 0, 3);
    ASSERT_TRUE(create_parameters(&r));
    load_parameters();
    // The bad characters are put in after the load, because loading would already have turned them
    // into NULs.
    std::memcpy(module_state.mileage_rate_text, ".x5", 4);
    std::memcpy(module_state.area_code, "4a5", 4);
    save_parameters(0, 0, 0, 0);
    ParameterRecord stored{};
    int32_t count = 0;
    ASSERT_TRUE(read_stored(&stored, &count));
    EXPECT_EQ(stored.mileage_rate[0], 'x') << "four zeros write a non-digit unchanged";
    EXPECT_EQ(stored.area_code[1], 'a');
    // Arguments other than zero switch the clean-up on. It works on the settings in memory, so
    // ".x5" is stored as NUL, 5 and "4a5" as 4, NUL, 5.
    save_parameters(9, '4', 'a', '5');
    ASSERT_TRUE(read_stored(&stored, &count));
    EXPECT_EQ(stored.mileage_rate[0], '\0');
    EXPECT_EQ(stored.mileage_rate[1], '5');
    // The literal is written in two parts because "\05" would be read as a single octal escape
    // instead of a NUL followed by the digit 5.
    EXPECT_EQ(std::memcmp(stored.area_code, "4\0" "5", 3), 0);
    EXPECT_EQ(count, 1);
}

// A file without the record counts as present, so mode_word keeps its 5. The settings are still
// taken over from the zeroed record, which turns the quarter from 2 into 0, unlike with a missing
// file, where it stays.
TEST_F(ParametersTest, FileWithoutRecordTwo) {
    ASSERT_TRUE(create_parameters(nullptr));
    module_state.fiscal_start_quarter = 2;
    module_state.mode_word = 5;
    load_parameters();
    EXPECT_EQ(module_state.mode_word, 5);
    EXPECT_EQ(module_state.fiscal_start_quarter, 0) << "the copy (all zero) is what the settings are read from";
    // Saving writes record "2" with the settings of this run, the area code
    // and rate included.
    std::memcpy(module_state.area_code, "303", 4);
    std::memcpy(module_state.mileage_rate_text, ".28", 4);
    // Set again because the load above has just zeroed it.
    module_state.fiscal_start_quarter = 2;
    save_parameters(0, 0, 0, 0);
    ParameterRecord stored{};
    int32_t count = 0;
    ASSERT_TRUE(read_stored(&stored, &count));
    // With no old record to replace, the save must still insert one, and only one.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(std::memcmp(stored.key, "2", 2), 0);
    EXPECT_EQ(std::memcmp(stored.area_code, "303", 4), 0);
    EXPECT_EQ(std::memcmp(stored.mileage_rate, "28", 3), 0);
    EXPECT_EQ(parameter_word(stored.fiscal_start_quarter), 2);
}

TEST_F(ParametersTest, FieldTableMatchesTheRecord) {
    EXPECT_EQ(sizeof(ParameterRecord), PARAMETER_RECORD_SIZE);
    // The fields lie end to end: each offset is the one before plus its length, as in 6 + 4 = 10,
    // and the last field ends at byte 17. A change to one length moves all the fields after it.
    const uint16_t offsets[] = {0, 2, 4, 6, 10, 12, 14};
    const uint16_t lengths[] = {2, 2, 2, 4, 2, 2, 3};
    for (int i = 0; i < PARAMETER_FIELD_COUNT; i++) {
        EXPECT_EQ(PARAMETER_FIELDS[i].offset, offsets[i]);
        EXPECT_EQ(PARAMETER_FIELDS[i].length, lengths[i]);
        EXPECT_EQ(PARAMETER_FIELDS[i].key_type, 24);
        // Only the first field, the key, has flags set; it is also the one db_find searches by in
        // read_stored.
        EXPECT_EQ(PARAMETER_FIELDS[i].flags, i == 0 ? 3 : 0);
    }
    EXPECT_STREQ(PARAMETER_FIELDS[0].index_name, "TAVPARAM.TDX");
    // These tie the struct's own members to the table's offsets. If the two drifted apart, the
    // database would look for a field where the struct keeps something else.
    EXPECT_EQ(offsetof(ParameterRecord, area_code), 6u);
    EXPECT_EQ(offsetof(ParameterRecord, fiscal_start_quarter), 10u);
    EXPECT_EQ(offsetof(ParameterRecord, mileage_rate), 14u);
}

}  // namespace
