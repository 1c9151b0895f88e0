// The field editor in the expense manager's build: the amount fields'
// rules, the initial text by field code and the interrupted field resumed.
#include "field_editor_test_support.h"

namespace {

constexpr int X_LEFT = 174;
constexpr int Y_TOP = 109;
constexpr int X_RIGHT = 305;

// The fixture puts the editor in edit mode on the expense module. The status and last-key words
// get preset values that no expected result here uses, so a word the editor leaves alone can be
// told from one it writes.
class FieldEditorExpenseTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_field_screen();
        module_state.module_id = MODULE_EXPENSE;
        module_state.mode_word = MODE_EDIT;
        module_state.field_code = FIELD_EXPENSE_ENTER;
        module_state.field_exit_status = STATUS_UNCHANGED;
        module_state.last_key = LAST_KEY_UNSET;
    }
};

TEST_F(FieldEditorExpenseTest, AmountFieldsTakeDigitsPointAndComma) {
    for (int code : {FIELD_EXPENSE_ENTER, FIELD_EXPENSE_EDIT}) {
        SCOPED_TRACE(code);
        // gtest runs SetUp once per test, not per loop pass, so each pass calls it again to drop
        // the text, keys and screen of the one before.
        SetUp();
        module_state.field_code = code;
        int before = refusals_so_far();
        // The keys up to 5 leave "1,2.5". The x is refused and PgUp goes to its notice. Home
        // returns to the first position, and because Ins has no effect the 9 replaces the 1.
        type_keys("1 , 2 . 5 x PgUp Home Ins 9 Enter");
        edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_STREQ(module_state.edit_buffer, "9,2.5") << "Ins never inserts";
        EXPECT_EQ(refusals_so_far() - before, 1);
    }
    // The forecaster's codes have no rules here.
    SetUp();
    module_state.field_code = FIELD_FORECAST_MONTHLY;
    type_keys("a b Enter");
    edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "ab");
}

TEST_F(FieldEditorExpenseTest, InitialTextByFieldCode) {
    struct Case {
        int code;
        int amount_field;
        const char* result;
    };
    // The buffer holds "12" before the call and the script appends a 7, so "127" means the text
    // was kept and "7" means the field started empty. FIELD_EXPENSE_EDIT gives both results,
    // depending on the amount field.
    const Case cases[] = {
        {FIELD_EXPENSE_ENTER, 1, "7"},    {FIELD_EXPENSE_EDIT, 1, "7"},
        {FIELD_EXPENSE_EDIT, 4, "127"},   {FIELD_CALENDAR_STORED, 1, "7"},
        {FIELD_TICKLER_STORED, 1, "7"},   {FIELD_PERSONAL_INFO, 1, "127"},
        {FIELD_MILES, 1, "127"},          {FIELD_CALENDAR_NEW, 1, "127"},
    };
    for (const Case& c : cases) {
        SetUp();
        module_state.field_code = c.code;
        module_state.current_amount_field = c.amount_field;
        std::strcpy(module_state.edit_buffer, "12");
        type_keys("End 7 Enter");
        edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_STREQ(module_state.edit_buffer, c.result) << "code " << c.code << " field " << c.amount_field;
    }
}

TEST_F(FieldEditorExpenseTest, InterruptedFieldResumesWhereItStood) {
    for (int mode : {ENTRY_INTERRUPTED, ENTRY_RESUME_FIELD}) {
        SCOPED_TRACE(mode);
        SetUp();
        module_state.entry_mode = mode;
        std::strcpy(module_state.interrupted_text, "125");
        module_state.interrupted_index = 2;
        module_state.interrupted_cursor_x = X_LEFT + 14;
        module_state.last_key = KEY_ENTER;  // not a character: nothing is typed first
        type_keys("Ins 0 End 9 Enter");
        edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_STREQ(module_state.edit_buffer, "1209") << "Ins never inserts on 611";
        EXPECT_EQ(module_state.entry_mode, 0);
        EXPECT_EQ(module_state.field_exit_status, 0);
        EXPECT_EQ(module_state.last_key, 13);
    }
    // The character that ended the interrupting box (the rate box's last
    // digit) belongs to that box: the resumed field goes on with its own
    // text, and what is typed next lands at the resumed cursor.
    SetUp();
    module_state.field_code = FIELD_MILES;
    module_state.entry_mode = ENTRY_RESUME_FIELD;
    std::strcpy(module_state.interrupted_text, "48");
    module_state.interrupted_index = 2;
    module_state.last_key = '3';
    type_keys("5 Enter");
    edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "485");
}

TEST_F(FieldEditorExpenseTest, EscGivesStatusTwo) {
    // The forecaster's build leaves the status alone on Esc for this same code; here it becomes 2.
    module_state.field_code = FIELD_WEEKLY_AMOUNT;
    type_keys("Esc");
    edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(module_state.last_key, 27);
    EXPECT_EQ(module_state.field_exit_status, 2);
}

}  // namespace
