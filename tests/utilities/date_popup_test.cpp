// The date pop-up's module slots, in the test's own process with recording
// fillers: which slots each module calls, in which order and with which
// arguments; the date put back after a back-out in every module; the
// screen and the context given back; box 250 when the screen cannot be
// kept, with no slot called.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "../shell/dialog_test_support.h"
#include "date_menu.h"
#include "date_popup.h"
#include "module_state.h"
#include "screensave.h"

namespace {

std::vector<std::string> calls;
bool pick_backs_out = false;

// A pick as the modules' pickers do it: a new date, or a back-out that
// leaves a placeholder date behind, as the date menu does.
void pick() {
    ModuleState& s = module_state;
    s.current_month = pick_backs_out ? 1 : 7;
    s.current_day = pick_backs_out ? 1 : 4;
    s.year_index = pick_backs_out ? 1 : 9;
    s.mode_word = MODE_LEAVE;
    s.field_code = FIELD_DATE_SELECTION;
    if (pick_backs_out) s.back_out_flag = BACK_OUT;
}

}  // namespace

void orders_date_pick_hook() {
    calls.push_back("orders pick");
    pick();
}
void call_report_date_pick_hook() {
    calls.push_back("call pick");
    pick();
}
void expense_date_pick_hook(int from_today) {
    calls.push_back("expense pick " + std::to_string(from_today));
    pick();
}
void expense_date_caption_hook() { calls.push_back("expense caption"); }
int orders_date_title_hook(int x, int y) {
    calls.push_back("orders title " + std::to_string(x) + " " + std::to_string(y));
    return 100;
}
int call_report_date_title_hook(int kind, int x, int y) {
    calls.push_back("call title " + std::to_string(kind) + " " + std::to_string(x) + " " + std::to_string(y));
    return 100;
}
int expense_date_title_hook(int x, int y) {
    calls.push_back("expense title " + std::to_string(x) + " " + std::to_string(y));
    return 100;
}

// The date menu's slots (the day modules' path runs it): nothing to add.
int date_range_step_hook() { return 0; }
void mark_record_days_hook() {}
int date_icon_hover_hook(int, int, int open_balloon) { return open_balloon; }
void range_caption_hook() {}

namespace {

class DatePopup : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        calls.clear();
        pick_backs_out = false;
        screensave_reset();
        ModuleState& s = module_state;
        s.mode_word = MODE_EDIT;
        s.field_code = 612;
        s.key_icon_layout = 4;
        std::memcpy(s.help_screen_number, "123", 4);
        s.current_month = 3;
        s.current_day = 15;
        s.year_index = 8;
        s.day_of_year = 74;
        s.day_number = 2631;
    }
    void TearDown() override {
        screensave_reset();
        DialogTest::TearDown();
    }
};

TEST_F(DatePopup, EachModuleCallsItsOwnSlotsAndABackOutKeepsTheDate) {
    struct Case {
        int module;
        bool backs_out;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {MODULE_ORDERS_QUOTES, false, {"orders pick", "orders title 110 98"}},
        {MODULE_ORDERS_QUOTES, true, {"orders pick", "orders title 110 98"}},
        {MODULE_SALES_CALL_REPORT, false, {"call pick", "call title 0 172 104"}},
        {MODULE_SALES_CALL_REPORT, true, {"call pick", "call title 0 172 104"}},
        // The personal edition's expense title stands further left.
        {MODULE_EXPENSE, false,
         {"expense pick 0", "expense caption", PERSONAL_EDITION ? "expense title 25 83" : "expense title 32 83"}},
        {MODULE_EXPENSE, true, {"expense pick 0", PERSONAL_EDITION ? "expense title 25 83" : "expense title 32 83"}},
        {MODULE_SALES_FORECASTER, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.module) + (c.backs_out ? " back-out" : ""));
        SetUp();
        ModuleState& s = module_state;
        s.module_id = c.module;
        pick_backs_out = c.backs_out;
        const std::vector<uint8_t> before = patterned_page();
        run_date_popup();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(s.module_id, c.module);
        EXPECT_EQ(s.mode_word, MODE_EDIT);
        EXPECT_EQ(s.field_code, 612);
        EXPECT_EQ(s.key_icon_layout, 4);
        EXPECT_STREQ(s.help_screen_number, "123");
        const bool picked = !c.backs_out && !c.calls.empty();
        EXPECT_EQ(s.current_month, picked ? 7 : 3);
        EXPECT_EQ(s.current_day, picked ? 4 : 15);
        EXPECT_EQ(s.year_index, picked ? 9 : 8);
        if (!picked) {
            EXPECT_EQ(s.day_of_year, 74);
            EXPECT_EQ(s.day_number, 2631);
        }
        EXPECT_EQ(s.expense_redated, c.module == MODULE_EXPENSE ? 1 : 0);
        // Outside the old titles' boxes the screen is as it was.
        const std::vector<uint8_t> after = page_copy(0);
        int outside = 0;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                if ((y < 83 || y > 117) && before[y * SCREEN_WIDTH + x] != after[y * SCREEN_WIDTH + x]) ++outside;
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(s.utility_active[UTILITY_DIALER], 0);
    }
}

TEST_F(DatePopup, NoStoreForTheScreenShowsBox250AndCallsNoSlot) {
    setenv("TAVRO_XMS_KB", "0", 1);
    const int fd = open("VIDEOBUF", O_CREAT | O_WRONLY, 0644);  // a file where the folder should be
    ASSERT_GE(fd, 0);
    close(fd);
    module_state.module_id = MODULE_EXPENSE;
    const std::vector<uint8_t> before = patterned_page();
    script("key Space\n");
    run_date_popup();
    unsetenv("TAVRO_XMS_KB");
    EXPECT_TRUE(script_used_up());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(page_copy(0), before);
    EXPECT_EQ(module_state.current_month, 3);
    EXPECT_EQ(module_state.expense_redated, 0);
    bool box = false;
    for (const std::string& l : new_lines()) box = box || l == "db status 250";
    EXPECT_TRUE(box);
}

}  // namespace
