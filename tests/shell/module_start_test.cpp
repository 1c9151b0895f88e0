// The start guard's and the font error's screens, the program-name check
// and the fonts.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "edition_features.h"
#include "module_start.h"
#include "module_state.h"
#include "shell_test_support.h"

namespace {

// Compares the start guard's and the font error's screen texts with strings spelled out blank by
// blank, tries argument rows on the program-name check, and loads and frees the fonts in a scratch
// folder. The text tests need no set-up, as each call fills a buffer of its own. The font tests
// share module_state, so their fixture resets it before and after each test.
std::string guard(int n) {
    char text[1024];
    start_guard_text(n, text, sizeof text);
    return text;
}

std::string spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(StartGuard, ScreenTextForNineAndTen) {
    // The personal edition's names take the letter P and its wording
    // "Personal ", two blanks further left.
    const std::string tail = "\n\n" + spaces(37) + "Directly" + "\n\n\n\n\n" + spaces(39) + "Run" + "\n\n" +
                             spaces(35) + "\"" + DAY_MENU_NAME + "\"" + "\n\n" +
                             (PERSONAL_EDITION ? spaces(22) + "To Start the Personal TAVRO Organizer"
                                               : spaces(24) + "To Start the Sales TAVRO Organizer") +
                             "\n\n\n\n\n" + spaces(29) + "Type Any Key to Continue";
    // The two screens differ only in the name and its indent, 35 blanks for number 9 and 34 for
    // number 10, so one tail serves both.
    EXPECT_EQ(guard(9), "\n\n\n" + spaces(34) + "You Can't Run" + "\n\n" + spaces(35) + guard_name(9) + tail);
    EXPECT_EQ(guard(10), "\n\n\n" + spaces(34) + "You Can't Run" + "\n\n" + spaces(34) + guard_name(10) + tail);
}

TEST(StartGuard, TextIsCutToItsBuffer) {
    char text[20];
    start_guard_text(9, text, sizeof text);
    // A buffer of 20 holds 19 characters and the closing zero. The zero must be there, as the
    // string is read up to it.
    EXPECT_EQ(std::string(text).size(), 19u);
}

TEST(FontError, ScreenTextNamesTheFont) {
    const char* names[] = {"HLV13", "HLV16", "HLV20", "SSM15", "BIT5X8", "BIT5X7"};
    // Font numbers start at 1 here, unlike the indexes into module_state.fonts: k = 5 must name
    // BIT5X8, which is names[4].
    for (int k = 1; k <= 6; k++) {
        char text[1024];
        font_error_text(k, text, sizeof text);
        EXPECT_EQ(std::string(text), "\n\n\n\n\n\n" + spaces(20) + "Error Loading -- " + names[k - 1] +
                                         ".GFT -- Font File" + "\n\n" + spaces(18) +
                                         "Font File is either Damaged or Can't Be Found" + "\n\n" + spaces(19) +
                                         "Reload Font File from the Master Diskettes" + "\n\n\n\n\n\n" + spaces(28) +
                                         "Type Any Key To Continue");
    }
}

TEST(ProgramName, MustBeTheOwnNameExactly) {
    // test_program.cpp describes the calendar build: name in slot 1.
    struct Case {
        std::vector<const char*> row;
        bool matches;
    };
    // The edition's own name, in lower case, with a blank after it, cut short.
    const std::string own = CALENDAR_NAME;
    std::string lower = own;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string blank_after = own + " ", cut = own.substr(0, own.size() - 1);
    // The rows keep bare pointers into own, lower, blank_after and cut, so those strings must stay
    // unchanged while the table is in use.
    const Case cases[] = {
        {{"0", own.c_str(), "49"}, true},
        {{"0", own.c_str()}, true},
        {{"0", lower.c_str()}, false},
        {{"0", blank_after.c_str()}, false},
        {{"0", cut.c_str()}, false},
        {{own.c_str()}, false},
        // The other edition's name.
        {{"0", PERSONAL_EDITION ? "TAVRO9.EXE" : "PTAVRO3.EXE"}, false},
        {{"0"}, false},
        {{}, false},
        {{"0", ""}, false},
    };
    for (const Case& c : cases) {
        std::vector<const char*> row = c.row;
        // Counted before the null is added, so the row looks like main's arguments: argc entries,
        // then a null. An empty row gives argc 0 and a lone null.
        const int argc = static_cast<int>(row.size());
        row.push_back(nullptr);
        // With argc 0 or 1 there is no name to print: row[1] would be past the end or the null.
        EXPECT_EQ(program_name_matches(argc, row.data()), c.matches) << (argc > 1 ? row[1] : "(short)");
    }
}

class FontsTest : public ::testing::Test {
protected:
    InScratchDir scratch;
    void SetUp() override {
        reset_module_state();
        scratch.enter();
        ASSERT_FALSE(scratch.dir.empty());
    }
    void TearDown() override {
        reset_module_state();
        scratch.leave();
    }
};

TEST_F(FontsTest, LoadAllAndFreeAllButSsm15) {
    ASSERT_TRUE(copy_fonts(scratch.dir));
    load_fonts();
    for (const Font& font : module_state.fonts) EXPECT_TRUE(font.loaded);
    EXPECT_STREQ(module_state.fonts[FONT_HLV13].name, "HLV13");
    EXPECT_STREQ(module_state.fonts[FONT_BIT5X7].name, "BIT5X7");
    free_fonts();
    // The comparison is the expected value: true for SSM15 alone, false for the other fonts.
    for (int k = 0; k < FONT_COUNT; k++) EXPECT_EQ(module_state.fonts[k].loaded, k == FONT_SSM15) << k;
    // Loading again after the free (the failure exit does) works.
    load_fonts();
    for (const Font& font : module_state.fonts) EXPECT_TRUE(font.loaded);
}

using FontsDeathTest = FontsTest;

TEST_F(FontsDeathTest, MissingFontEndsWithItsErrorScreen) {
    // load_fonts ends the process here, so it runs in a child. The threadsafe style starts the
    // test program afresh for that child, which goes through SetUp and the copying again before
    // the call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(copy_fonts(scratch.dir, "SSM15.GFT"));
    EXPECT_EXIT(load_fonts(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
