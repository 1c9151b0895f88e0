// The copies prompt of multi-copy printing: the number typed into its field.
#include "copies_prompt.h"

#include <cstdio>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "module_state.h"

// The field editor's stand-in for the copies prompt: it leaves the text
// the test chose in the edit buffer, as if typed.
static const char* typed_copies = "1";
static int edit_field_calls = 0;
static int pointer_counter_in_field = -99;
int edit_field(int max_length, int, int, int) {
    ++edit_field_calls;
    pointer_counter_in_field = mouse_view().hide_counter;
    EXPECT_EQ(max_length, 5);
    std::snprintf(module_state.edit_buffer, sizeof module_state.edit_buffer, "%s", typed_copies);
    return 0;
}

namespace {

using QuestionTest = DialogTest;

TEST_F(QuestionTest, CopiesPromptReadsTheTypedNumber) {
    struct CopiesCase {
        const char* typed;
        int copies;
    };
    const CopiesCase cases[] = {{"12", 12}, {"", 0}, {" ", 0}, {"1", 1}, {"99999", 99999}, {"3x", 3}};
    for (const CopiesCase& c : cases) {
        SCOPED_TRACE(c.typed);
        typed_copies = c.typed;
        edit_field_calls = 0;
        mouse_show();
        // The screen's own field goes on under the prompt's field code
        // and text when the prompt closes.
        module_state.field_code = 712;
        std::snprintf(module_state.edit_buffer, sizeof module_state.edit_buffer, "Gym at five");
        const std::vector<uint8_t> before = patterned_page();
        EXPECT_EQ(ask_copies(), c.copies);
        EXPECT_EQ(edit_field_calls, 1);
        EXPECT_EQ(pointer_counter_in_field, 0);  // the pointer shows while the number is typed
        EXPECT_EQ(module_state.mode_word, MODE_PRINT);
        EXPECT_EQ(module_state.field_code, 712);
        EXPECT_STREQ(module_state.edit_buffer, "Gym at five");
        EXPECT_EQ(pixels_differing(before, page_copy(0)), 0);
    }
}

}  // namespace
