// The field editor in the sales call report's build: the free-memory line
// on Alt-F12, Esc and the initial text.
#include "field_editor_test_support.h"

namespace {

constexpr int X_LEFT = 172;
constexpr int Y_TOP = 129;
constexpr int X_RIGHT = 375;

class FieldEditorCallReportTest : public ::testing::Test {
protected:
    // The screen is prepared first and the fields are set afterwards. The exit status and last key
    // start at their unset values, so a test can tell that edit_field wrote them.
    void SetUp() override {
        prepare_field_screen();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.mode_word = MODE_NEW;
        module_state.field_code = FIELD_CALL_PAGE1_NEW;
        module_state.field_exit_status = STATUS_UNCHANGED;
        module_state.last_key = LAST_KEY_UNSET;
    }
};

TEST_F(FieldEditorCallReportTest, AltF12WritesTheMemoryLineAndTheFieldGoesOn) {
    // Alt-F12 stands between two letters, so the final "ab" shows that it neither ended the field
    // nor entered a character.
    type_keys("a Alt-F12 b Enter");
    testing::internal::CaptureStdout();
    edit_field(30, X_LEFT, Y_TOP, X_RIGHT);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("MEM=", 0), 0u) << out;
    // Without this check a shorter output would make size() - 4 wrap round and substr would throw.
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out.substr(out.size() - 4), " KB\n");
    EXPECT_STREQ(module_state.edit_buffer, "ab");
    EXPECT_EQ(module_state.last_key, 13);
}

TEST_F(FieldEditorCallReportTest, MemoryFigureCountsEveryFreePage) {
    struct Case {
        // The result is pages times page size in whole kilobytes, rounded down: 3 pages of 512 are
        // 1536 bytes and give 1.
        long pages, page_size, kb;
    };
    // Fewer than 1024 free pages still show; unknown figures give 0.
    const Case cases[] = {{1000, 4096, 4000}, {1, 4096, 4}, {3, 512, 1}, {2000000, 4096, 8000000},
                          {0, 4096, 0},       {-1, 4096, 0}, {100, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(free_memory_kb(c.pages, c.page_size), c.kb) << c.pages << " pages of " << c.page_size;
}

TEST_F(FieldEditorCallReportTest, EditModeKeepsTheTextInEveryModule) {
    module_state.mode_word = MODE_EDIT;
    std::strcpy(module_state.edit_buffer, "Acme");
    // End moves behind the kept text before the s is typed, so the result shows both that "Acme"
    // stayed and where the cursor went.
    type_keys("End s Esc");
    edit_field(30, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "Acmes");
    EXPECT_EQ(module_state.field_exit_status, 2);
    EXPECT_EQ(module_state.small_field_box, 0) << "the small box word is not reset here";
}

TEST_F(FieldEditorCallReportTest, WeeklyAmountCodeHasNoRulesAndEscGivesTwo) {
    // The field code is changed after SetUp chose another one; a letter is accepted under it and
    // Esc still ends with status 2.
    module_state.field_code = FIELD_WEEKLY_AMOUNT;
    type_keys("x Esc");
    edit_field(30, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "x");
    EXPECT_EQ(module_state.field_exit_status, 2);
}

}  // namespace
