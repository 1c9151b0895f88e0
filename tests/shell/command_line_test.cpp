// The command-line slot readers on short and odd rows.
#include <gtest/gtest.h>

#include <cstring>

#include "command_line.h"

namespace {

// Hand-built argument rows go through the slot readers, and each result is compared with a fixed
// value. The row and its count are passed separately, so a slot exists only below argc, whatever
// the array holds after it. An absent slot reads as "" or 0, and the copy and travel-blank tests
// check that a caller's buffer limit is kept.
TEST(CommandLine, MissingSlotsReadEmptyAndZero) {
    const char* row[] = {"0", "TAVRO9.EXE", "49", nullptr};
    const int argc = 3;
    EXPECT_STREQ(command_line_text(argc, row, 1), "TAVRO9.EXE");
    EXPECT_STREQ(command_line_text(argc, row, 3), "");
    EXPECT_STREQ(command_line_text(argc, row, 40), "");
    EXPECT_STREQ(command_line_text(argc, row, -1), "");
    EXPECT_STREQ(command_line_text(0, nullptr, 0), "");
    EXPECT_EQ(command_line_number(argc, row, 2), 49);
    EXPECT_EQ(command_line_number(argc, row, 3), 0);
    EXPECT_TRUE(command_line_equals(argc, row, 2, "49"));
    EXPECT_FALSE(command_line_equals(argc, row, 3, "49"));
    EXPECT_TRUE(command_line_equals(argc, row, 3, ""));
}

TEST(CommandLine, ReadsNoFurtherThanArgc) {
    // The row holds more entries than argc says: they are not looked at.
    const char* row[] = {"TAVRO5.EXE", "1", "15", "99", nullptr};
    EXPECT_EQ(command_line_number(2, row, 2), 0);
    EXPECT_STREQ(command_line_text(2, row, 3), "");
}

TEST(CommandLine, DecimalConversion) {
    struct Case {
        const char* text;
        int want;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit. Results are held to the signed 16-bit range, so "32768" gives 32767.
    const Case cases[] = {
        {"15", 15},     {"  7", 7},   {"-3", -3},     {"+4", 4},         {"12abc", 12},
        {"abc", 0},     {"", 0},      {"0010", 10},   {"32767", 32767},  {"32768", 32767},
        {"-32768", -32768}, {"99999999999999999999", 32767}, {"-99999999999", -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_text_number(c.text), c.want) << c.text;
    EXPECT_EQ(decimal_text_number(nullptr), 0);
}

TEST(CommandLine, CopyCutsToTheField) {
    const char* row[] = {"x", "a name far too long for it", nullptr};
    char field[8];
    // With no NUL left in the field, the compare shows that the copy ends the text itself: 7
    // characters and the NUL fill the 8 bytes.
    std::memset(field, '#', sizeof field);
    command_line_copy(2, row, 1, field, sizeof field);
    EXPECT_STREQ(field, "a name ");
    command_line_copy(2, row, 5, field, sizeof field);
    EXPECT_STREQ(field, "");
    command_line_copy(2, row, 0, field, 1);
    EXPECT_STREQ(field, "");
}

TEST(CommandLine, TravelBlanksComeBackWithinTheLimit) {
    // The literal is split because a hex escape takes in every hex digit after it, and the C of
    // Corp is one.
    char name[16] = "Acme\x1F" "Corp\x1F" "X";
    // Limit 9 covers indexes 0 to 8: the mark at 4 is changed, the one at 9 stays.
    restore_travel_blanks(name, 9);
    EXPECT_STREQ(name, "Acme Corp\x1F" "X");
    restore_travel_blanks(name, sizeof name);
    EXPECT_STREQ(name, "Acme Corp X");
}

TEST(CommandLine, ListSlotNumbers) {
    const char* row[] = {"p", "1", "16", "0", "17", "-2", nullptr};
    const int argc = 6;
    EXPECT_EQ(command_line_list_slot(argc, row, 1), 0);
    // Numbers 1 to 16 become indexes 0 to 15; anything outside that range gives 0, the same as
    // "1".
    EXPECT_EQ(command_line_list_slot(argc, row, 2), 15);
    EXPECT_EQ(command_line_list_slot(argc, row, 3), 0);
    EXPECT_EQ(command_line_list_slot(argc, row, 4), 0);
    EXPECT_EQ(command_line_list_slot(argc, row, 5), 0);
    EXPECT_EQ(command_line_list_slot(argc, row, 9), 0);
}

}  // namespace
