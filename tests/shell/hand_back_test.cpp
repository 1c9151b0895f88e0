// The hand-back rows and the emptying of VIDEOBUF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edition_features.h"
#include "hand_back.h"
#include "module_state.h"
#include "shell_test_support.h"

namespace {

// Takes just the first count slots, so a row that is too long or too short fails the comparison,
// and slots past count are never read.
std::vector<std::string> row_texts(const HandBackArguments& row) {
    std::vector<std::string> texts;
    for (int i = 0; i < row.count; i++) texts.push_back(row.slots[i]);
    return texts;
}

using Row = std::vector<std::string>;

// Slots 3 to 7 carry the module, the hover switch, two import values and the pointer. Module 8 in
// mode 191 with hover 1 and pointer 2 gives "8", "1", "49", "1", "2"; mode 190 also gives "49" but
// "0" after it, so slot 6 tells the two modes apart.
TEST(HandBackRow, ReturnRowFromTheModuleState) {
    struct Case {
        int module_id, mode, hover, pointer;
        Row want;
    };
    const Case cases[] = {
        {7, 99, 0, 1, {"0", DAY_MENU_NAME, "10", "7", "0", "0", "0", "1"}},
        {8, 5, 1, 2, {"0", DAY_MENU_NAME, "10", "8", "1", "0", "0", "2"}},
        // Only 1 and 2 are passed as such: anything else is "0" and "1".
        {8, 5, 3, 7, {"0", DAY_MENU_NAME, "10", "8", "0", "0", "0", "1"}},
        {7, 190, 0, 1, {"0", DAY_MENU_NAME, "10", "7", "0", "49", "0", "1"}},
        {8, 191, 1, 2, {"0", DAY_MENU_NAME, "10", "8", "1", "49", "1", "2"}},
        // The import slots belong to the calendar and tickler only.
        {6, 191, 0, 1, {"0", DAY_MENU_NAME, "10", "6", "0", "0", "0", "1"}},
        {8, 192, 0, 1, {"0", DAY_MENU_NAME, "10", "8", "0", "0", "0", "1"}},
        // 9999 changes the notice, not the row.
        {7, 9999, 1, 2, {"0", DAY_MENU_NAME, "10", "7", "1", "0", "0", "2"}},
    };
    for (const Case& c : cases) {
        reset_module_state();
        module_state.module_id = c.module_id;
        module_state.mode_word = c.mode;
        module_state.hover_help_switch = c.hover;
        module_state.pointer_style = c.pointer;
        HandBackArguments row;
        make_return_row(&row);
        EXPECT_EQ(row_texts(row), c.want) << "module " << c.module_id << " mode " << c.mode;
    }
}

// The quarter is a ninth slot: 3 adds "3" at the end, while 0 keeps the row at eight.
TEST(HandBackRow, ModuleRowsWithAndWithoutTheQuarter) {
    reset_module_state();
    module_state.hover_help_switch = 1;
    module_state.pointer_style = 2;
    HandBackArguments row;
    make_hand_back_row(&row, MAIN_MENU_PROGRAM, MODULE_EXPENSE, 0);
    EXPECT_EQ(row_texts(row), (Row{"0", "TAVRO.EXE", "10", "6", "1", "0", "0", "2"}));
    make_hand_back_row(&row, MAIN_MENU_PROGRAM, MODULE_SALES_FORECASTER, 3);
    EXPECT_EQ(row_texts(row), (Row{"0", "TAVRO.EXE", "10", "4", "1", "0", "0", "2", "3"}));
    // A quarter the record never held is left out rather than sent.
    make_hand_back_row(&row, MAIN_MENU_PROGRAM, MODULE_SALES_FORECASTER, 5);
    // The same row held nine slots after the call before, so eight also shows that count is set
    // afresh.
    EXPECT_EQ(row.count, 8);
}

// The clean-up takes no path and the tests name VIDEOBUF relatively, so each test needs a
// directory of its own; files left by one would change the count in the next.
class VideoBuffersTest : public ::testing::Test {
protected:
    InScratchDir scratch;
    void SetUp() override {
        scratch.enter();
        // A failure here makes the framework skip the test body, so the clean-up isn't run in
        // whatever directory happens to be current.
        ASSERT_FALSE(scratch.dir.empty());
    }
    void TearDown() override { scratch.leave(); }
};

TEST_F(VideoBuffersTest, MissingDirectoryIsNothingToDo) {
    EXPECT_EQ(clean_video_buffers(), 0);
    EXPECT_FALSE(path_exists("VIDEOBUF"));
    EXPECT_FALSE(path_exists("vidxxx.txt"));
}

TEST_F(VideoBuffersTest, RemovesEveryRegularFileWhateverItsName) {
    ASSERT_EQ(mkdir("VIDEOBUF", 0755), 0);
    const char* names[] = {"ABCDEFGH", "QWERTYUI", "SCR00012", "a1b2", "long name with blanks.swp", "X"};
    for (const char* name : names) ASSERT_TRUE(write_file(std::string("VIDEOBUF/") + name, "screen"));
    ASSERT_EQ(mkdir("VIDEOBUF/SUBDIR", 0755), 0);
    ASSERT_TRUE(write_file("KEEPME.TXT", "outside"));
    // The count covers the six files alone; SUBDIR is neither counted nor reported as an error.
    EXPECT_EQ(clean_video_buffers(), 6);
    for (const char* name : names) EXPECT_FALSE(path_exists(std::string("VIDEOBUF/") + name)) << name;
    EXPECT_TRUE(path_exists("VIDEOBUF/SUBDIR")) << "only files are removed";
    EXPECT_TRUE(path_exists("KEEPME.TXT"));
    EXPECT_FALSE(path_exists("vidxxx.txt")) << "no listing file is written";
    // Again on the empty directory: nothing more, and it returns.
    EXPECT_EQ(clean_video_buffers(), 0);
}

// The -1 sets this apart from a missing or empty directory, which both give 0. Reading the text
// back shows that the file was neither removed nor truncated.
TEST_F(VideoBuffersTest, AFileNamedVideobufIsLeftAlone) {
    ASSERT_TRUE(write_file("VIDEOBUF", "not a directory"));
    EXPECT_EQ(clean_video_buffers(), -1);
    EXPECT_EQ(read_file("VIDEOBUF"), "not a directory");
}

}  // namespace
