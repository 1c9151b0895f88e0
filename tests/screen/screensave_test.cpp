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

#include "graphics.h"
#include "page_store.h"
#include "screensave.h"

namespace {

// Record shared between the drivers, which are plain functions without access to the fixture, and
// the tests that read it afterwards.
struct Watch {
    int runs[UTILITY_SLOTS];
    int no_memory_for;
    int swap_files_seen;
    int nested_slot;       // opened from inside the driver, -1 none
    int nested_result;
    UtilityContext nested_context;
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

// A driver receives only the context, so slot and module are template arguments and each table
// entry gets its own function. Between begin and end it spoils both the context and the screen,
// which gives the restore something to undo.
template <int Slot, int16_t Module>
void watched_driver(UtilityContext* live) {
    utility_popup_begin(Slot, live, Module);
    ++watch.runs[Slot];
    // Counted while the utility is open, because its swap file is gone again after the release.
    watch.swap_files_seen = swap_files();
    live->mode_word = 20;
    live->field_code = 999;
    live->key_icon_layout = 3;
    std::memcpy(live->help_screen_number, "000", 3);
    draw_pattern(Slot + 5);
    if (watch.nested_slot >= 0) {
        int slot = watch.nested_slot;
        // Cleared before the nested open; otherwise the inner driver would see the same request
        // and try to open yet another utility.
        watch.nested_slot = -1;
        std::vector<uint8_t> before = screen();
        // The answer is dropped and 0 is passed on below: a utility opened from inside another one
        // does not depend on it.
        int can = save_screen_slot(slot, SAVE_SCREEN_CAN_SAVE);
        (void)can;
        watch.nested_result = open_icon_utility(slot, live, 0);
        // Copied before the outer utility ends, since its end brings the caller's context back and
        // would hide what the nested one left.
        watch.nested_context = *live;
        EXPECT_EQ(screen(), before);
    }
    utility_popup_end(Slot);
}

void no_memory(int utility) { watch.no_memory_for = utility; }

// Swap files go to VIDEOBUF under the current directory, so each test runs in a temporary
// directory of its own.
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
        // Watch{} sets this to 0, which is a valid slot, so "no nested utility" has to be written
        // as -1 after every clearing.
        watch.nested_slot = -1;
        utility_drivers.run[UTILITY_TICKLER] = watched_driver<UTILITY_TICKLER, 8>;
        utility_drivers.run[UTILITY_CALENDAR] = watched_driver<UTILITY_CALENDAR, 7>;
        utility_drivers.run[UTILITY_DIALER] = watched_driver<UTILITY_DIALER, 2>;
        utility_drivers.no_memory = no_memory;
        gfx_reset();
        draw_pattern(1);
    }
    void TearDown() override {
        screensave_reset();
        unsetenv("TAVRO_XMS_KB");
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
        // VIDEOBUF may be a directory or, in one test, a plain file. The call that does not fit
        // simply fails, and the temporary directory can then be removed, as it must be empty.
        unlink((dir + "/VIDEOBUF").c_str());
        rmdir((dir + "/VIDEOBUF").c_str());
        rmdir(dir.c_str());
    }
    // These values all differ from the ones the drivers write, so a context member that was not
    // restored shows up.
    static UtilityContext field() { return UtilityContext{10, 512, 5, 1, {'1', '2', '3'}}; }
};

void expect_context(const UtilityContext& a, const UtilityContext& b) {
    EXPECT_EQ(a.mode_word, b.mode_word);
    EXPECT_EQ(a.field_code, b.field_code);
    EXPECT_EQ(a.module_id, b.module_id);
    EXPECT_EQ(a.key_icon_layout, b.key_icon_layout);
    EXPECT_EQ(std::memcmp(a.help_screen_number, b.help_screen_number, 3), 0);
}

// Every slot is opened once with extended memory and once without. With "0" the screen must go to
// a swap file, so exactly one is seen while the utility is open.
TEST_F(ScreenSave, EachUtilityGivesBackScreenAndContext) {
    for (const char* xms : {"1024", "0"}) {
        for (int slot = 0; slot < UTILITY_SLOTS; ++slot) {
            SCOPED_TRACE(std::string("xms ") + xms + " slot " + std::to_string(slot));
            setenv("TAVRO_XMS_KB", xms, 1);
            std::vector<uint8_t> before = screen();
            UtilityContext live = field();
            int can = save_screen_slot(slot, SAVE_SCREEN_CAN_SAVE);
            ASSERT_EQ(can, 1);
            ASSERT_EQ(open_icon_utility(slot, &live, can), 1);
            EXPECT_EQ(watch.runs[slot], 1);
            EXPECT_EQ(watch.swap_files_seen, xms[0] == '0' ? 1 : 0);
            EXPECT_EQ(screen(), before);
            expect_context(live, field());
            EXPECT_EQ(module_state.utility_active[slot], 0);
            save_screen_slot(slot, SAVE_SCREEN_RELEASE);
            EXPECT_FALSE(memstore_running());
            EXPECT_FALSE(diskstore_running());
            EXPECT_EQ(swap_files(), 0);
            // The slot is opened again in the second memory round, where the count must once more
            // be exactly 1.
            watch.runs[slot] = 0;
        }
    }
}

// Two screens are saved at once. The calendar's end must bring back the tickler's picture, checked
// inside the driver, and the tickler's end the original one, checked here.
TEST_F(ScreenSave, CalendarInsideTicklerBringsTicklerScreenBack) {
    for (const char* xms : {"1024", "0"}) {
        SCOPED_TRACE(xms);
        setenv("TAVRO_XMS_KB", xms, 1);
        std::vector<uint8_t> before = screen();
        UtilityContext live = field();
        watch.nested_slot = UTILITY_CALENDAR;
        ASSERT_EQ(open_icon_utility(UTILITY_TICKLER, &live, save_screen_slot(0, SAVE_SCREEN_CAN_SAVE)), 1);
        EXPECT_EQ(watch.nested_result, 1);
        EXPECT_EQ(watch.runs[UTILITY_CALENDAR], 1);
        EXPECT_EQ(watch.nested_context.module_id, 8);  // the tickler's own context came back
        EXPECT_EQ(screen(), before);
        expect_context(live, field());
        save_screen_slot(0, SAVE_SCREEN_RELEASE);
        EXPECT_EQ(swap_files(), 0);
        watch = Watch{};
        watch.nested_slot = -1;
    }
}

// The nested open returns 0 and the run count stays at 1, yet the outer utility still ends
// normally with result 1.
TEST_F(ScreenSave, UtilityNeverOpensInsideItself) {
    struct Case { int outer, inner; };
    for (Case c : {Case{UTILITY_TICKLER, UTILITY_TICKLER}, Case{UTILITY_CALENDAR, UTILITY_CALENDAR},
                   Case{UTILITY_DIALER, UTILITY_DIALER}}) {
        SCOPED_TRACE(c.outer);
        UtilityContext live = field();
        watch.nested_slot = c.inner;
        ASSERT_EQ(open_icon_utility(c.outer, &live, save_screen_slot(c.outer, SAVE_SCREEN_CAN_SAVE)), 1);
        EXPECT_EQ(watch.nested_result, 0);
        EXPECT_EQ(watch.runs[c.outer], 1);
        watch = Watch{};
        watch.nested_slot = -1;
    }
}

TEST_F(ScreenSave, NoStoreGivesOutOfMemoryOutsideUtilities) {
    setenv("TAVRO_XMS_KB", "0", 1);
    // With no extended memory and the directory's name taken by a file, neither store can be used.
    // The refusal has to leave the screen and the context as they were.
    int fd = open("VIDEOBUF", O_CREAT | O_WRONLY, 0644);  // a file where the directory should be
    ASSERT_GE(fd, 0);
    close(fd);
    std::vector<uint8_t> before = screen();
    UtilityContext live = field();
    int can = save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_CAN_SAVE);
    EXPECT_EQ(can, 0);
    EXPECT_EQ(open_icon_utility(UTILITY_DIALER, &live, can), 0);
    EXPECT_EQ(watch.no_memory_for, 3);
    EXPECT_EQ(watch.runs[UTILITY_DIALER], 0);
    EXPECT_EQ(screen(), before);
    expect_context(live, field());
}

TEST_F(ScreenSave, DiskInUseRefusesOutsideButNotInsideUtilities) {
    setenv("TAVRO_XMS_KB", "0", 1);
    ASSERT_EQ(save_screen_slot(0, SAVE_SCREEN_CAN_SAVE), 1);
    module_state.utility_active[UTILITY_TICKLER] = 1;  // a utility holds its screen on disk
    // The check answers 1 for yes, whereas the save itself answers 0 when it has worked; the one
    // swap file confirms it.
    ASSERT_EQ(save_screen_slot(0, SAVE_SCREEN_SAVE), 0);
    EXPECT_EQ(swap_files(), 1);
    EXPECT_EQ(save_screen_slot(2, SAVE_SCREEN_CAN_SAVE), 0);
    UtilityContext outside = field();
    EXPECT_EQ(open_icon_utility(UTILITY_DIALER, &outside, 0), 0);
    EXPECT_EQ(watch.no_memory_for, 3);
    UtilityContext inside = field();
    // Module 8, the tickler's, makes the same request count as coming from inside a utility. It is
    // then granted with the same 0 that was refused for the field's context.
    inside.module_id = 8;
    EXPECT_EQ(open_icon_utility(UTILITY_DIALER, &inside, 0), 1);
    EXPECT_EQ(watch.runs[UTILITY_DIALER], 1);
    EXPECT_EQ(inside.module_id, 8);
    save_screen_slot(0, SAVE_SCREEN_RELEASE);  // the tickler still open: stores go on
    EXPECT_TRUE(diskstore_running());
}

}  // namespace
