// Icon utilities over a screen: the screen and the field's context come
// back after the utility, the saved screen goes to memory or to a swap
// file in VIDEOBUF, and the refused cases.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field_editor.h"
#include "graphics.h"
#include "page_store.h"
#include "keyboard.h"
#include "screensave.h"

namespace {

struct Watch {
    int runs[UTILITY_SLOTS];
    int swap_files_seen;
    int nested_slot;  // opened from inside the driver, -1 none
    int nested_result;
    ScreenContext nested_context;
    ScreenContext driver_start;  // the context the driver's screens started from
    bool refuse_save;  // the driver's save finds no store
};
Watch watch;

// Skipping names that start with a dot leaves out the directory's own two entries. A missing
// VIDEOBUF counts as 0 files.
int swap_files() {
    DIR* d = opendir("VIDEOBUF");
    if (!d) return 0;
    int n = 0;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n;
}

std::vector<uint8_t> screen() {
    const uint8_t* p = page_pixels(0);
    return std::vector<uint8_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Bands ten lines high whose colours shift with the seed. The tests start with seed 1 and slot 0
// draws with seed 5, so the top band turns from colour 1 to 5, and a screen that was not restored
// differs in every band.
void draw_pattern(int seed) {
    for (int y = 0; y < SCREEN_HEIGHT; y += 10)
        gfx_fill_rect(0, y, SCREEN_WIDTH - 1, y + 9, (y / 10 + seed) % 16);
}

// A driver as the utilities' are: begin, change the context, draw over
// the screen, optionally open another utility from a field of its own,
// end.
void watched_driver(int slot, int module) {
    if (watch.refuse_save) {
        memstore_stop();
        diskstore_stop();
        setenv("TAVRO_XMS_KB", "0", 1);
        int fd = open("VIDEOBUF", O_CREAT | O_WRONLY, 0644);  // a file where the directory should be
        if (fd >= 0) close(fd);
    }
    if (!utility_popup_begin(slot, module)) return;
    watch.driver_start = keep_screen_context();
    ++watch.runs[slot];
    watch.swap_files_seen = swap_files();
    ModuleState& s = module_state;
    s.mode_word = 20;
    s.field_code = 999;
    s.key_icon_layout = 3;
    std::memcpy(s.help_screen_number, "000", 3);
    std::memcpy(s.edit_buffer, "changed", 8);
    s.current_month = 1;
    s.current_day = 1;
    s.year_index = 1;
    s.day_of_year = 1;
    s.day_number = 1;
    s.sub_mode = 6;
    s.transfer_state = 0;
    s.marked_count = 0;
    s.answer_word = 1000;
    s.field_exit_status = FIELD_STATUS_KEY;
    s.entry_mode = 1;
    s.small_field_box = 1;
    s.last_key = 60;
    draw_pattern(slot + 5);
    if (watch.nested_slot >= 0) {
        int inner = watch.nested_slot;
        watch.nested_slot = -1;
        std::vector<uint8_t> before = screen();
        int can = save_screen_slot(inner, SAVE_SCREEN_CAN_SAVE);
        (void)can;
        watch.nested_result = open_icon_utility(inner, 0);
        watch.nested_context = keep_screen_context();
        EXPECT_EQ(screen(), before);
    }
    utility_popup_end(slot);
}

}  // namespace

// The drivers of this test, in place of the utilities'.
void tickler_popup_hook() { watched_driver(UTILITY_TICKLER, 8); }
void calendar_popup_hook() { watched_driver(UTILITY_CALENDAR, 7); }
void dialer_popup_hook() { watched_driver(UTILITY_DIALER, 2); }
void icon_row_captions_hook() {}

namespace {

class ScreenSave : public ::testing::Test {
protected:
    std::string dir, old_cwd;
    void SetUp() override {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        old_cwd = buf;
        char tmpl[] = "/tmp/screensave_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("TAVRO_XMS_KB", "1024", 1);
        screensave_reset();
        watch = Watch{};
        watch.nested_slot = -1;
        set_field(field_context());
        gfx_reset();
        draw_pattern(1);
        // The field's screen shows the utility icons of its module.
        for (int utility = 1; utility <= 3; ++utility) draw_utility_icon_at_place(utility, false);
    }
    void TearDown() override {
        screensave_reset();
        unsetenv("TAVRO_XMS_KB");
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
        unlink((dir + "/VIDEOBUF").c_str());
        rmdir((dir + "/VIDEOBUF").c_str());
        rmdir(dir.c_str());
    }
    // The interrupted field: a stored day line half typed, in a transfer.
    static ScreenContext field_context() {
        ScreenContext c{};
        c.mode_word = 10;
        c.field_code = 512;
        c.module_id = 5;
        c.key_icon_layout = 1;
        std::memcpy(c.help_screen_number, "123", 3);
        std::memcpy(c.edit_buffer, "Call Mr. Jones", 15);
        c.current_month = 3;
        c.current_day = 15;
        c.year_index = 8;
        c.day_of_year = 74;
        c.day_number = 2631;
        c.sub_mode = 2;
        c.transfer_state = 7777;
        c.marked_count = 2;
        // The field editor's and the screens' words of a field half way.
        c.answer_word = 97;
        c.back_out_flag = 99;
        c.range_step = 25;
        c.last_key = 'x';
        c.field_exit_status = FIELD_STATUS_AT_START;
        c.field_box_mode = FIELD_BOX_DISPLAY_ONLY;
        c.small_field_box = 1;
        c.entry_mode = 999;
        c.previous_field_flag = 5;
        c.chosen_row = 4;
        c.forecast_view = 2;
        c.current_amount_field = 4;
        c.slot_index = 'c';
        std::memcpy(c.list_slot_table[2].display_text, "12-29-09", 9);
        return c;
    }
    static void set_field(const ScreenContext& c) { put_back_screen_context(c); }
    static ScreenContext now() { return keep_screen_context(); }
};

void expect_context(const ScreenContext& a, const ScreenContext& b) {
    EXPECT_EQ(a.mode_word, b.mode_word);
    EXPECT_EQ(a.field_code, b.field_code);
    EXPECT_EQ(a.module_id, b.module_id);
    EXPECT_EQ(a.key_icon_layout, b.key_icon_layout);
    EXPECT_EQ(std::memcmp(a.help_screen_number, b.help_screen_number, 3), 0);
    EXPECT_STREQ(a.edit_buffer, b.edit_buffer);
    EXPECT_EQ(a.current_month, b.current_month);
    EXPECT_EQ(a.current_day, b.current_day);
    EXPECT_EQ(a.year_index, b.year_index);
    EXPECT_EQ(a.day_of_year, b.day_of_year);
    EXPECT_EQ(a.day_number, b.day_number);
    EXPECT_EQ(a.sub_mode, b.sub_mode);
    EXPECT_EQ(a.transfer_state, b.transfer_state);
    EXPECT_EQ(a.marked_count, b.marked_count);
    EXPECT_EQ(a.answer_word, b.answer_word);
    EXPECT_EQ(a.back_out_flag, b.back_out_flag);
    EXPECT_EQ(a.range_step, b.range_step);
    EXPECT_EQ(a.last_key, b.last_key);
    EXPECT_EQ(a.field_exit_status, b.field_exit_status);
    EXPECT_EQ(a.field_box_mode, b.field_box_mode);
    EXPECT_EQ(a.small_field_box, b.small_field_box);
    EXPECT_EQ(a.entry_mode, b.entry_mode);
    EXPECT_EQ(a.previous_field_flag, b.previous_field_flag);
    EXPECT_EQ(a.chosen_row, b.chosen_row);
    EXPECT_EQ(a.forecast_view, b.forecast_view);
    EXPECT_EQ(a.current_amount_field, b.current_amount_field);
    EXPECT_EQ(a.utility_fields, b.utility_fields);
    EXPECT_EQ(a.slot_index, b.slot_index);
    EXPECT_STREQ(a.list_slot_table[2].display_text, b.list_slot_table[2].display_text);
}

TEST_F(ScreenSave, EachUtilityGivesBackScreenAndContext) {
    for (const char* xms : {"1024", "0"}) {
        for (int slot = 0; slot < UTILITY_SLOTS; ++slot) {
            SCOPED_TRACE(std::string("xms ") + xms + " slot " + std::to_string(slot));
            setenv("TAVRO_XMS_KB", xms, 1);
            std::vector<uint8_t> before = screen();
            set_field(field_context());
            int can = save_screen_slot(slot, SAVE_SCREEN_CAN_SAVE);
            ASSERT_EQ(can, 1);
            ASSERT_EQ(open_icon_utility(slot, can), 1);
            EXPECT_EQ(watch.runs[slot], 1);
            EXPECT_EQ(watch.swap_files_seen, xms[0] == '0' ? 1 : 0);
            EXPECT_EQ(screen(), before);
            expect_context(now(), field_context());
            EXPECT_EQ(module_state.utility_active[slot], 0);
            save_screen_slot(slot, SAVE_SCREEN_RELEASE);
            EXPECT_FALSE(memstore_running());
            EXPECT_FALSE(diskstore_running());
            EXPECT_EQ(swap_files(), 0);
            watch.runs[slot] = 0;
        }
    }
}

// Each utility's screens start from a clean context: none of the
// interrupted field's words (its status, entry mode, box, answer, list
// entries, transfer) reach them; the module is the utility's, and the
// Tapbox layout, help number, sub-mode and date are carried in as starting
// values.
TEST_F(ScreenSave, EachUtilityStartsFromACleanContext) {
    const int modules[UTILITY_SLOTS] = {8, 7, 2};
    for (int slot = 0; slot < UTILITY_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        set_field(field_context());
        ASSERT_EQ(open_icon_utility(slot, save_screen_slot(slot, SAVE_SCREEN_CAN_SAVE)), 1);
        const ScreenContext& start = watch.driver_start;
        ScreenContext expected{};
        expected.module_id = modules[slot];
        expected.key_icon_layout = 1;
        std::memcpy(expected.help_screen_number, "123", 3);
        expected.current_month = 3;
        expected.current_day = 15;
        expected.year_index = 8;
        expected.day_of_year = 74;
        expected.day_number = 2631;
        expected.sub_mode = 2;
        expected.utility_fields = 1;
        expect_context(start, expected);
        EXPECT_EQ(start.interrupted_text[0], '\0');
        EXPECT_EQ(start.list_slot_table[2].display_text[0], '\0');
        EXPECT_EQ(now().utility_fields, 0) << "the program's own rules again";
        expect_context(now(), field_context());
        save_screen_slot(slot, SAVE_SCREEN_RELEASE);
    }
}

TEST_F(ScreenSave, CalendarInsideTicklerBringsTicklerScreenBack) {
    for (const char* xms : {"1024", "0"}) {
        SCOPED_TRACE(xms);
        setenv("TAVRO_XMS_KB", xms, 1);
        std::vector<uint8_t> before = screen();
        set_field(field_context());
        watch.nested_slot = UTILITY_CALENDAR;
        ASSERT_EQ(open_icon_utility(UTILITY_TICKLER, save_screen_slot(0, SAVE_SCREEN_CAN_SAVE)), 1);
        EXPECT_EQ(watch.nested_result, 1);
        EXPECT_EQ(watch.runs[UTILITY_CALENDAR], 1);
        EXPECT_EQ(watch.nested_context.module_id, 8);  // the tickler's own context came back
        EXPECT_STREQ(watch.nested_context.edit_buffer, "changed");
        EXPECT_EQ(screen(), before);
        expect_context(now(), field_context());
        save_screen_slot(0, SAVE_SCREEN_RELEASE);
        EXPECT_EQ(swap_files(), 0);
        watch = Watch{};
        watch.nested_slot = -1;
    }
}

TEST_F(ScreenSave, UtilityNeverOpensInsideItself) {
    struct Case { int outer, inner; };
    for (Case c : {Case{UTILITY_TICKLER, UTILITY_TICKLER}, Case{UTILITY_CALENDAR, UTILITY_CALENDAR},
                   Case{UTILITY_DIALER, UTILITY_DIALER}}) {
        SCOPED_TRACE(c.outer);
        set_field(field_context());
        watch.nested_slot = c.inner;
        ASSERT_EQ(open_icon_utility(c.outer, save_screen_slot(c.outer, SAVE_SCREEN_CAN_SAVE)), 1);
        EXPECT_EQ(watch.nested_result, 0);
        EXPECT_EQ(watch.runs[c.outer], 1);
        watch = Watch{};
        watch.nested_slot = -1;
    }
    // Nor from its own module's screens: the tickler in module 8, the
    // calendar in module 7.
    for (int slot : {UTILITY_TICKLER, UTILITY_CALENDAR}) {
        ScreenContext own = field_context();
        own.module_id = slot == UTILITY_TICKLER ? 8 : 7;
        set_field(own);
        EXPECT_EQ(open_icon_utility(slot, 1), 0);
        EXPECT_EQ(watch.runs[slot], 0);
    }
}

TEST_F(ScreenSave, NoStoreGivesOutOfMemoryOutsideUtilities) {
    setenv("TAVRO_XMS_KB", "0", 1);
    int fd = open("VIDEOBUF", O_CREAT | O_WRONLY, 0644);  // a file where the directory should be
    ASSERT_GE(fd, 0);
    close(fd);
    std::vector<uint8_t> before = screen();
    set_field(field_context());
    int can = save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_CAN_SAVE);
    EXPECT_EQ(can, 0);
    key_type(' ', 0);  // closes box 250
    EXPECT_EQ(open_icon_utility(UTILITY_DIALER, can), 0);
    EXPECT_EQ(key_queue_length(), 0);
    EXPECT_EQ(watch.runs[UTILITY_DIALER], 0);
    EXPECT_EQ(screen(), before);
    expect_context(now(), field_context());
}

TEST_F(ScreenSave, FailedSaveInsideTheDriverOpensNothing) {
    // The probe found room, but the save itself fails: box 250, the slot
    // stays closed, the field's screen and context are as they were.
    set_field(field_context());
    ASSERT_EQ(save_screen_slot(0, SAVE_SCREEN_CAN_SAVE), 1);
    memstore_stop();
    diskstore_stop();
    std::vector<uint8_t> before = screen();
    watch.refuse_save = true;
    key_type(' ', 0);
    EXPECT_EQ(open_icon_utility(UTILITY_CALENDAR, 1), 0);
    EXPECT_EQ(key_queue_length(), 0);
    EXPECT_EQ(watch.runs[UTILITY_CALENDAR], 0);
    EXPECT_EQ(module_state.utility_active[UTILITY_CALENDAR], 0);
    EXPECT_EQ(screen(), before);
    expect_context(now(), field_context());
}

TEST_F(ScreenSave, DiskInUseRefusesOutsideButNotInsideUtilities) {
    setenv("TAVRO_XMS_KB", "0", 1);
    ASSERT_EQ(save_screen_slot(0, SAVE_SCREEN_CAN_SAVE), 1);
    module_state.utility_active[UTILITY_TICKLER] = 1;  // a utility holds its screen on disk
    ASSERT_EQ(save_screen_slot(0, SAVE_SCREEN_SAVE), 0);
    EXPECT_EQ(swap_files(), 1);
    EXPECT_EQ(save_screen_slot(2, SAVE_SCREEN_CAN_SAVE), 0);
    set_field(field_context());
    key_type(' ', 0);
    EXPECT_EQ(open_icon_utility(UTILITY_DIALER, 0), 0);
    EXPECT_EQ(watch.runs[UTILITY_DIALER], 0);
    ScreenContext inside = field_context();
    inside.module_id = 8;
    set_field(inside);
    EXPECT_EQ(open_icon_utility(UTILITY_DIALER, 0), 1);
    EXPECT_EQ(watch.runs[UTILITY_DIALER], 1);
    EXPECT_EQ(module_state.module_id, 8);
    save_screen_slot(0, SAVE_SCREEN_RELEASE);  // the tickler still open: stores go on
    EXPECT_TRUE(diskstore_running());
}

TEST_F(ScreenSave, ReleaseKeepsAStoreThatStillHoldsAScreen) {
    // Another owner's screen (a balloon's area) in each store: the release
    // at a field's end leaves it readable; once given back, the store stops.
    for (int kind : {SAVED_IN_MEMORY, SAVED_IN_DISK}) {
        SCOPED_TRACE(kind);
        setenv("TAVRO_XMS_KB", kind == SAVED_IN_MEMORY ? "1024" : "0", 1);
        ASSERT_EQ(save_screen_slot(0, SAVE_SCREEN_CAN_SAVE), 1);
        SavedScreen balloon{};
        ASSERT_EQ(saved_screen_save_area(&balloon, SAVED_IN_ANY, 0, 100, 100, 249, 159), 0);
        EXPECT_EQ(balloon.kind, kind);
        const std::vector<uint8_t> under = screen();
        gfx_fill_rect(100, 100, 249, 159, 15);
        save_screen_slot(0, SAVE_SCREEN_RELEASE);
        EXPECT_EQ(saved_screens_held(kind), 1);
        ASSERT_EQ(saved_screen_restore(&balloon, 0), 0);
        EXPECT_EQ(screen(), under);
        save_screen_slot(0, SAVE_SCREEN_RELEASE);
        EXPECT_FALSE(memstore_running());
        EXPECT_FALSE(diskstore_running());
        EXPECT_EQ(swap_files(), 0);
    }
}

}  // namespace
