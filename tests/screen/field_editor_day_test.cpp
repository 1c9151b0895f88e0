// The field editor in the stand-alone calendar program's build: the day
// lines' event transfer keys, the initial text of edit mode, Esc and the
// small box.
#include "field_editor_test_support.h"

namespace {

// Runs edit_field on scripted keys and checks the words it leaves in module_state, which the tests
// and the editor share. A case calls SetUp, presets what it varies, loads its keys with type_keys
// and then calls edit_field, which reads them as it polls. The order matters: a SetUp after the
// presets or the keys would wipe them. Tests that run the field more than once call SetUp in
// between, so nothing carries over.
constexpr int X_LEFT = 81;
constexpr int Y_TOP = 115;
constexpr int X_RIGHT = 309;

class FieldEditorDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_field_screen();
        module_state.module_id = MODULE_CALENDAR;
        module_state.mode_word = MODE_NEW;
        module_state.field_code = FIELD_CALENDAR_NEW;
        module_state.field_exit_status = STATUS_UNCHANGED;
        module_state.last_key = LAST_KEY_UNSET;
        // Four bytes take the terminator along, so the number compares as a string; the cases that
        // end a transfer expect this 123 back.
        std::memcpy(module_state.help_screen_number, "123", 4);
    }
};

// state_in and marked are written before the call; the words from state_out on are compared after
// it. In the first row F6 turns 0 into 7777 and the help number into 119, Home closes the notice,
// and Esc ends the field with key 27 and status 2 while the transfer stays open.
struct TransferCase {
    const char* what;
    int field_code;
    int state_in;
    int marked;
    const char* keys;
    int state_out;
    const char* help_out;
    int last_key;
    int status;
};

// Expected where the editor must not write the exit status, as when F9 ends a transfer with
// nothing marked.
constexpr int U = STATUS_UNCHANGED;

// The transfer's notices ("Select Events", "No Events") close on any key:
// Home after the F6 that starts a transfer and after the F9 that ends one.
const TransferCase TRANSFER_CASES[] = {
    {"F6 on a new calendar line starts marking", FIELD_CALENDAR_NEW, 0, 0, "F6 Home Esc", 7777, "119", 27, 2},
    {"F6 on a stored tickler line starts marking", FIELD_TICKLER_STORED, 0, 0, "F6 Home Esc", 6666, "120", 27, 2},
    {"F6 then F9 with nothing marked ends the transfer", FIELD_CALENDAR_STORED, 0, 0, "F6 Home F9 Home", 99, "123", 67, U},
    {"F9 with events marked is returned", FIELD_TICKLER_NEW, 6666, 2, "F9", 6666, "123", 67, 2},
    {"F9 with no transfer begun does nothing", FIELD_CALENDAR_NEW, 0, 0, "F9 Enter", 0, "123", 13, 3},
    {"F9 after an ended transfer does nothing", FIELD_TICKLER_NEW, 99, 0, "F9 Enter", 99, "123", 13, 3},
    {"a second F6 keeps the help number set aside", FIELD_CALENDAR_NEW, 0, 0, "F6 Home F6 F9 Home", 99, "123", 67, U},
    {"F6 off the day lines is ignored", 100, 0, 0, "F6 Enter", 0, "123", 13, 3},
};

TEST_F(FieldEditorDayTest, EventTransferKeys) {
    for (const TransferCase& c : TRANSFER_CASES) {
        SCOPED_TRACE(c.what);
        // The first row leaves help number 119 behind; without a fresh start the next F6 would set
        // that aside instead of 123.
        SetUp();
        module_state.field_code = c.field_code;
        module_state.transfer_state = c.state_in;
        module_state.marked_count = c.marked;
        type_keys(c.keys);
        EXPECT_EQ(edit_field(40, X_LEFT, Y_TOP, X_RIGHT), 0);
        EXPECT_EQ(module_state.transfer_state, c.state_out);
        EXPECT_STREQ(module_state.help_screen_number, c.help_out);
        EXPECT_EQ(module_state.last_key, c.last_key);
        EXPECT_EQ(module_state.field_exit_status, c.status);
        EXPECT_TRUE(all_keys_read());
    }
}

TEST_F(FieldEditorDayTest, F9ReturnedWithEventsMarkedClearsTheEntryModeLikeF2) {
    // Marking with lines marked: F9 goes back to the day editor as F2 does.
    module_state.transfer_state = TRANSFER_CALENDAR_MARKING;
    // A count above zero makes F9 return with status 2; with nothing marked it would end the
    // transfer and leave 99 in transfer_state.
    module_state.marked_count = 1;
    module_state.entry_mode = ENTRY_REPLACE;
    type_keys("F9");
    edit_field(40, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(module_state.last_key, 67);
    EXPECT_EQ(module_state.field_exit_status, 2);
    EXPECT_EQ(module_state.entry_mode, ENTRY_NORMAL);
    EXPECT_EQ(module_state.transfer_state, TRANSFER_CALENDAR_MARKING);
}

TEST_F(FieldEditorDayTest, NewDayLinesIgnoreF1AndF4StoredOnesReturnThem) {
    type_keys("F1 F4 a Enter");
    edit_field(40, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(module_state.last_key, 13);
    EXPECT_STREQ(module_state.edit_buffer, "a");
    SetUp();
    module_state.field_code = FIELD_CALENDAR_STORED;
    type_keys("F4");
    edit_field(40, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(module_state.last_key, 62);
    EXPECT_EQ(module_state.field_exit_status, 2);
}

TEST_F(FieldEditorDayTest, EditModeKeepsTheLineText) {
    struct Case {
        int mode;
        int module;
        const char* result;
    };
    // This build keeps the text whenever mode_word is 5, in any module.
    const Case cases[] = {{MODE_EDIT, MODULE_CALENDAR, "Lunchx"},
                          {MODE_EDIT, MODULE_PHONE_LIST, "Lunchx"},
                          {MODE_NEW, MODULE_CALENDAR, "x"}};
    for (const Case& c : cases) {
        SetUp();
        module_state.mode_word = c.mode;
        module_state.module_id = c.module;
        std::strcpy(module_state.edit_buffer, "Lunch");
        // End puts the cursor behind whatever text was kept: Lunch becomes Lunchx, while a field
        // that started empty holds just x.
        type_keys("End x Enter");
        edit_field(40, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_STREQ(module_state.edit_buffer, c.result) << "mode " << c.mode << " module " << c.module;
        EXPECT_EQ(box_differs_from_text(c.result, X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS, TEXT_FACE_PLAIN, 1), 0);
    }
}

TEST_F(FieldEditorDayTest, EscAlwaysGivesStatusTwoAndTheForecasterRulesAreOff) {
    // Under this code the forecaster's build refuses letters and leaves the status alone on Esc;
    // here the a is taken and Esc writes 2.
    module_state.field_code = FIELD_WEEKLY_AMOUNT;
    type_keys("a Esc");
    edit_field(10, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "a");
    EXPECT_EQ(module_state.field_exit_status, 2);
    SetUp();
    module_state.field_code = FIELD_FORECAST_MONTHLY;
    // In the forecaster's build the ninth digit would end this field untaken, and F1 would be
    // ignored; here the buffer takes nine and F1 comes back as 59.
    type_keys("1 2 3 4 5 6 7 8 9 F1");
    edit_field(12, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "123456789");
    EXPECT_EQ(module_state.last_key, 59);
}

TEST_F(FieldEditorDayTest, EndingKeysAreAnimatedOnTheTapboxRow) {
    // Layout 54: Esc at x 63, F2 at 158, F9 at 443, the row at y 307; a
    // drawn key covers its place (x - 8, y - 7)-(x + 44, y + 32).
    struct Case {
        const char* what;
        int field_code;
        int row_switch;
        const char* keys;
        int key_x;
        bool drawn;
    };
    const Case cases[] = {
        {"F2", FIELD_CALENDAR_NEW, 0, "F2", 158, true},
        {"Esc", FIELD_CALENDAR_NEW, 0, "Esc", 63, true},
        {"F2 with the row off", FIELD_CALENDAR_NEW, KEY_ICONS_OFF, "F2", 158, false},
        {"Esc on the import name", FIELD_IMPORT_NAME, 0, "Esc", 63, false},
        {"Esc on the miles", FIELD_MILES, 0, "Esc", 63, false},
        {"F9 ending a transfer", FIELD_CALENDAR_NEW, 0, "F6 Home F9 Home", 443, true},
        {"F9 with no transfer begun", FIELD_CALENDAR_NEW, 0, "F9 Esc", 443, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        module_state.key_icon_layout = 54;
        module_state.key_icon_switch = c.row_switch;
        module_state.field_code = c.field_code;
        type_keys(c.keys);
        edit_field(40, X_LEFT, Y_TOP, X_RIGHT);
        // Row 300 is the top of a drawn key (307 - 7) and key_x - 8 its left column: for F2 the
        // pixel at x 150 must differ from the background and the one at 149 must not.
        EXPECT_EQ(page0_pixel(c.key_x - 8, 300) != SCREEN_BACKGROUND, c.drawn);
        EXPECT_EQ(page0_pixel(c.key_x - 9, 300), SCREEN_BACKGROUND);
    }
}

TEST_F(FieldEditorDayTest, TheTextNeverOutgrowsTheBuffer) {
    // A maximum above the buffer's 81 characters is held to 81.
    std::string keys;
    // Ninety keys are offered, but the field ends by itself on the 81st, index 80, which is c
    // because 80 % 26 is 2.
    for (int i = 0; i < 90; ++i) keys += std::string(1, static_cast<char>('a' + i % 26)) + " ";
    type_keys(keys.c_str());
    edit_field(500, 10, Y_TOP, 630);
    EXPECT_EQ(std::strlen(module_state.edit_buffer), 81u);
    EXPECT_EQ(module_state.last_key, 'a' + 80 % 26);
    // A maximum of 0 or less takes one character.
    SetUp();
    type_keys("q");
    edit_field(0, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "q");
}

TEST_F(FieldEditorDayTest, SmallBoxWordIsLeftAlone) {
    // The forecaster's build resets this word to 0 for the calendar module, so a preset of 1 tells
    // the two builds apart.
    module_state.small_field_box = 1;
    type_keys("Enter");
    edit_field(10, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(module_state.small_field_box, 1);
}

}  // namespace
