// The forecast grid's arithmetic and texts in this process: the amount
// text rules, the formatted doubles, the cell places and the month
// captions with their fiscal years (the account build's tables).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "forecast_grid.h"
#include "forecaster.h"
#include "module_program.h"
#include "module_state.h"

// Tests amount texts, cell places and month captions by direct calls. The amount and cell tests
// need no setup, while the caption tests depend on module_state and forecaster_state, which their
// fixture clears first. For a caption, the quarter and year index are set, set_fiscal_year_texts
// fills the record's two year fields, and these are copied to screen_years before
// forecast_month_caption is called. That order matters, because each step uses what the one before
// it left behind.
const ModuleProgram module_program = {"TAVRO5.EXE", "TAVRO5.EXE", 0, 5, 5, MODULE_SALES_FORECASTER, 0};

namespace {

std::string normalized(const char* text, int length = MONTH_FIELD_LENGTH) {
    char out[32];
    // Filling the buffer with a visible character means a result that lacks its own NUL cannot
    // pass because of a zero that happened to be there.
    std::memset(out, 'x', sizeof out);
    normalize_amount(text, length, out);
    return out;
}

TEST(ForecastAmountText, TypedTextBecomesAStoredAmount) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Commas are dropped and reading stops at the first character that does not fit, so "12a4"
    // gives 12.00 and "1.2.3" gives 1.20. Decimals are padded to two but not rounded to two:
    // "12.555" keeps its third digit. A leading minus or blank leaves no digits, which gives 0.00.
    const Case cases[] = {
        {"1,234", "1234.00"},     {"12.5", "12.50"},      {"100", "100.00"},      {"7.", "7.00"},
        {"12.555", "12.555"},     {"0.75", "0.75"},       {".75", "0.75"},        {"00012", "12.00"},
        {"0", "0.00"},            {"0.00", "0.00"},       {"", "0.00"},           {".", "0.00"},
        {"-5", "0.00"},           {" 5", "0.00"},         {"12a4", "12.00"},      {"1.2.3", "1.20"},
        {"1,000,000.5", "1000000.50"}, {"12345678", "12345678.00"}, {"99999999.99", "99999999.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(normalized(c.typed), c.stored) << c.typed;
}

TEST(ForecastAmountText, ResultAlwaysFitsTheField) {
    // Whole digits the field cannot hold with ".00" are not kept.
    EXPECT_EQ(normalized("123456789"), "12345678.00");
    // The decimals are cut, not rounded, at eleven characters, the same length as "12345678.00".
    EXPECT_EQ(normalized("1.234567890123"), "1.234567890");
    // The wider quarter field keeps all twelve whole digits and still has room for two decimals,
    // fifteen characters in all.
    EXPECT_EQ(normalized("123456789012.5", QUARTER_FIELD_LENGTH), "123456789012.50");
    for (const char* typed : {"99999999999", "1,2,3,4,5,6,7,8,9", "12345678.9"})
        EXPECT_LE(normalized(typed).size(), static_cast<size_t>(MONTH_FIELD_LENGTH)) << typed;
}

TEST(ForecastAmountText, DoublesFormatWithTwoDecimals) {
    struct Case {
        double value;
        const char* text;
    };
    // Unlike typed text, a double is rounded to two decimals, so 1234.567 becomes 1234.57. A
    // negative value is shown as 0.00.
    const Case cases[] = {{1234.567, "1234.57"}, {0.004, "0.00"}, {0.5, "0.50"}, {0, "0.00"},
                          {-3, "0.00"},          {12.5, "12.50"}, {99999999.99, "99999999.99"}};
    for (const Case& c : cases) {
        char text[20];
        format_amount(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST(ForecastCells, PlacesOfEveryKindOfCell) {
    struct Case {
        int cell, x, y;
    };
    // Months stand in two rows of six, 100 pixels apart, so cell 6 is at 120 + 5 * 100 = 620.
    // Cells 13 to 17 are one row with steps of 110, from 148 to 588. Cells 21 to 37 repeat the
    // places of 1 to 17.
    const Case cases[] = {
        {1, 120, 133},  {6, 620, 133},  {7, 120, 168},  {12, 620, 168}, {13, 148, 158}, {16, 478, 158},
        {17, 588, 158}, {21, 120, 133}, {26, 620, 133}, {27, 120, 168}, {32, 620, 168}, {33, 148, 158},
        {37, 588, 158},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forecast_cell_x(c.cell, CELL_BASE_X), c.x) << c.cell;
        EXPECT_EQ(forecast_cell_y(c.cell), c.y) << c.cell;
    }
}

class ForecastCaptions : public ::testing::Test {
protected:
    void SetUp() override {
        // Both globals outlive a test, so they are cleared here to keep one test's quarter, year
        // or captions out of the next.
        module_state = ModuleState{};
        forecaster_state = ForecasterState{};
    }
    void years(int quarter, int year_index) {
        module_state.fiscal_start_quarter = quarter;
        module_state.year_index = year_index;
        // This must follow the two assignments above and come before the copies below, which take
        // the year texts it writes.
        set_fiscal_year_texts();
        std::memcpy(forecaster_state.screen_years[0], forecast_field(FORECAST_FIRST_YEAR_FIELD), YEAR_TEXT_SIZE);
        std::memcpy(forecaster_state.screen_years[1], forecast_field(FORECAST_SECOND_YEAR_FIELD), YEAR_TEXT_SIZE);
    }
    std::string caption(int fiscal_month) {
        char text[32];
        forecast_month_caption(fiscal_month, text, sizeof text);
        return text;
    }
};

TEST_F(ForecastCaptions, OctoberStartCarriesTheSecondYearAfterDecember) {
    // Year index 7 is 2000. An October start leaves three months in that year, so fiscal month 3,
    // January, is the first to carry 2001.
    years(4, 7);
    EXPECT_STREQ(forecast_field(FORECAST_FIRST_YEAR_FIELD), "2000");
    EXPECT_STREQ(forecast_field(FORECAST_SECOND_YEAR_FIELD), "2001");
    // Captions write the digit zero as a capital letter O, while the record fields checked above
    // keep real zeros. A search for "2000" in a caption would find nothing.
    EXPECT_EQ(caption(0), "October-2OOO");
    EXPECT_EQ(caption(2), "December 2OOO");
    EXPECT_EQ(caption(3), "January-2OO1");
    EXPECT_EQ(caption(11), "September-2OO1");
}

TEST_F(ForecastCaptions, JanuaryStartHasOneYear) {
    years(1, 2);
    // A January start keeps all twelve months in one calendar year, so the second year field is
    // empty.
    EXPECT_STREQ(forecast_field(FORECAST_SECOND_YEAR_FIELD), "");
    for (int l = 0; l < 12; l++) EXPECT_NE(caption(l).find("1995"), std::string::npos) << l;
    EXPECT_EQ(caption(0), "January-1995");
    EXPECT_EQ(caption(11), "December 1995");
}

TEST_F(ForecastCaptions, MonthsRotateWithTheFiscalStart) {
    struct Case {
        int quarter, first_calendar_month;
    };
    // Quarter q starts at calendar month (q - 1) * 3, counted from 0. For quarter 4 that is 9,
    // October, and three months later (9 + 3) % 12 wraps to 0, January.
    for (const Case& c : {Case{1, 0}, Case{2, 3}, Case{3, 6}, Case{4, 9}}) {
        module_state.fiscal_start_quarter = c.quarter;
        for (int l = 0; l < 12; l++) EXPECT_EQ(fiscal_calendar_month(l), (c.first_calendar_month + l) % 12);
    }
    // Index 16 is the highest year index the key builder accepts. From April 2009 the tenth month
    // falls in January 2010.
    years(2, 16);
    EXPECT_EQ(caption(0), "April-2OO9");
    EXPECT_EQ(caption(9), "January-2O1O");
}

}  // namespace
