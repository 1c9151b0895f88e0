// The forecast grid's balloon texts: the month each box names with its
// calendar year, and the wording of each build and forecast type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forecast_balloons.h"
#include "forecast_records.h"
#include "module_program.h"
#include "module_state.h"

// Checks balloon wording by calling the two text functions directly and comparing whole lines.
// Grid boxes go through lines_of, which sets the fiscal quarter and year index in the shared
// module_state before asking for the text. Key balloons come back as lines made of parts, which
// joined turns into plain strings, once in full and once with just the key words. No fixture
// resets module_state between tests, so a new grid case should also go through lines_of.
const ModuleProgram module_program = {"TAVRO5.EXE", "TAVRO5.EXE", 0, 5, 5, MODULE_SALES_FORECASTER, 0};

namespace {

// Both module_state fields are written on each call, so nothing carries over from the case before.
// The defaults give a fiscal year from January 1995.
std::vector<std::string> lines_of(int code, int type, int start_quarter = 1, int year_index = 2) {
    module_state.fiscal_start_quarter = start_quarter;
    module_state.year_index = year_index;
    char lines[GRID_BALLOON_LINES][GRID_BALLOON_LINE_SIZE];
    const int count = forecast_grid_balloon_lines(code, type, lines);
    // Only the first count rows are copied, because the array is not initialised and later rows
    // hold no text.
    return std::vector<std::string>(lines, lines + count);
}

TEST(ForecastGridBalloons, MonthBoxesNameTheirMonthAndCalendarYear) {
    struct Case { int code; int quarter; const char* month; };
    // Codes 81 to 86 and 91 to 96 are fiscal months 1 to 6 and 7 to 12, and 101 to 106 and 111 to
    // 116 repeat them for the totals. With quarter 3 the year starts in July, so 91 is the seventh
    // month, January, and the calendar year moves on to 1996.
    const Case cases[] = {
        {81, 3, "July 1995"},     {86, 3, "December 1995"}, {91, 3, "January 1996"}, {96, 3, "June 1996"},
        {81, 1, "January 1995"},  {96, 1, "December 1995"}, {101, 2, "April 1995"},  {116, 2, "March 1996"},
    };
    for (const Case& c : cases) {
        const auto lines = lines_of(c.code, FORECAST_TYPE_ACCOUNT, c.quarter);
        // A fatal check, since lines[1] below would read past the end of an empty result.
        ASSERT_EQ(lines.size(), 4u) << c.code;
        EXPECT_EQ(lines[1], c.month) << c.code;
    }
}

TEST(ForecastGridBalloons, WordingOfEachTypeAndBox) {
    using L = std::vector<std::string>;
    struct Case { int code; int type; L lines; };
    // In the 140s and 150s the last digit picks the quarter, with 5 for the whole year: 142 is
    // quarter 2 and 155 is annual. Type 2 words its monthly total differently, with "Total" on the
    // month's own line.
    const Case cases[] = {
        {81, 1, {"Enter or Edit", "January 1995", "Account Sales", "Forecast in Box"}},
        {81, 2, {"Enter or Edit", "January 1995", "Account/Product Sales", "Forecast in Box"}},
        {81, 4, {"Enter or Edit", "January 1995", "Product Category Sales", "Forecast in Box"}},
        {101, 1, {"Displays", "January 1995", "Total Forecast for", "All Accounts"}},
        {101, 2, {"Displays", "January 1995 Total", "Fiscal Product Forecast", "for All Accounts"}},
        {101, 3, {"Displays", "January 1995", "Total Forecast for", "All Products"}},
        {101, 4, {"Displays", "January 1995", "Total Forecast for", "All Product Categories"}},
        {142, 1, {"Quarter 2 Forecast for", "for Account", "for Year"}},
        {145, 4, {"Annual Forecast for", "for Product Category", "for Year"}},
        {153, 1, {"Quarter 3 Forecast for", "All Accounts", "for Year"}},
        {155, 3, {"Annual Forecast for", "All Products", "for Year"}},
        {151, 4, {"Quarter 1 Forecast for", "All Product Categories", "for Year"}},
    };
    for (const Case& c : cases) EXPECT_EQ(lines_of(c.code, c.type), c.lines) << c.code << " type " << c.type;
}

TEST(ForecastGridBalloons, CodesWithoutAGridBalloonWriteNothing) {
    // These codes lie just outside the valid runs, such as 87 and 90 around the gap between 86 and
    // 91, or 146 and 150 between the two summary rows.
    for (int code : {0, 1, 80, 87, 90, 97, 100, 107, 117, 140, 146, 150, 156, 1000})
        EXPECT_TRUE(lines_of(code, FORECAST_TYPE_ACCOUNT).empty()) << code;
}

// Parts with a null text are skipped, as appending a null pointer to a string is undefined. With
// keys_only set, just the parts with a nonzero key_word are kept.
std::string joined(const KeyBalloonLine& line, bool keys_only) {
    std::string out;
    for (const KeyBalloonPart& part : line.parts)
        if (part.text != nullptr && (!keys_only || part.key_word != 0)) out += part.text;
    return out;
}

TEST(ForecasterKeyBalloons, LinesAndKeyWordsOfEachKey) {
    struct Case { int code; std::vector<std::string> lines; std::string keys; };
    // The key words of all lines are run together without separators and keep their own blanks, so
    // the two "Esc " parts of code 1 give "Esc Esc ".
    const Case cases[] = {
        {1, {"Type Esc Key or Point", "and Click Left Mouse", "Button on Esc Tapbox", "to Exit to Sales",
             "Forcaster Main Menu"}, "Esc Esc "},
        {135, {"Type F7 key to display", "Weekly Forecast", "Entry Window"}, "F7Weekly"},
        {136, {"Type F8 key to switch", "from Monthly Forecast", "to Summary Forecast", "Screen"}, "F8MonthlySummary"},
        {137, {"Type F8 key to switch", "from Summary Forecast", "to Monthly Forecast", "Screen"}, "F8SummaryMonthly"},
    };
    for (const Case& c : cases) {
        const KeyBalloonLine* lines = nullptr;
        const int count = forecaster_key_balloon(c.code, &lines);
        // The count must agree before the loop, which uses it to index the expected lines.
        ASSERT_EQ(count, static_cast<int>(c.lines.size())) << c.code;
        std::string keys;
        for (int i = 0; i < count; i++) {
            EXPECT_EQ(joined(lines[i], false), c.lines[static_cast<size_t>(i)]) << c.code;
            keys += joined(lines[i], true);
        }
        EXPECT_EQ(keys, c.keys) << c.code;
    }
    const KeyBalloonLine* none = nullptr;
    EXPECT_EQ(forecaster_key_balloon(7, &none), 0);
    EXPECT_EQ(forecaster_key_balloon(1000, &none), 0);
}

}  // namespace
