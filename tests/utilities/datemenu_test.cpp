// The date-selection menu on the headless screen: typed days (with the days
// a month does not have refused), year pages, stage changes, Esc at each
// stage, clicks on the boxes and the day grid, marked days from a small
// calendar file and through the module's hook, the expense range's end
// checks and the hook's restarts, the Tapbox switch, titles and help
// screen numbers, and a missing month table.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "../shell/dialog_test_support.h"
#include "text.h"
#include "database.h"
#include "date_helpers.h"
#include "date_menu.h"
#include "date_texts.h"
#include "day_number.h"
#include "day_records.h"
#include "dialog_frames.h"
#include "message_boxes.h"
#include "month_table.h"
#include "mouse.h"
#include "utility_state.h"

// The hook slots as this test fills them: each call is counted; the range
// hook answers from a list, the marking hook flags the days of a list.
namespace {
std::vector<int> range_answers;
int range_calls = 0;
int mark_calls = 0;
std::vector<int> hook_marked_days;
}  // namespace

int date_range_step_hook() {
    ++range_calls;
    if (range_answers.empty()) return 0;
    const int answer = range_answers.front();
    range_answers.erase(range_answers.begin());
    return answer;
}

void mark_record_days_hook() {
    ++mark_calls;
    for (int day = 1; day < DAY_FLAG_COUNT; ++day) utility_state.day_flags[day] = '0';
    for (int day : hook_marked_days) utility_state.day_flags[day] = '1';
}

int date_icon_hover_hook(int, int, int open_balloon) { return open_balloon; }

// The help viewer, counted with the help screen number it was opened on.
namespace {
std::vector<std::string> help_opened;
}  // namespace

void show_help_screens() { help_opened.push_back(module_state.help_screen_number); }

// The balloons, recorded: code and place of each open and close.
namespace {
struct BalloonCall {
    int code, x, y;
};
std::vector<BalloonCall> balloon_calls;
}  // namespace

void show_mouse_help(int code, int x, int y) {
    balloon_calls.push_back({code, x, y});
    if (code != BALLOON_CLOSE_CODE) {
        module_state.balloon_x = x;
        module_state.balloon_y = y;
    }
}

void range_caption_hook() {}

namespace {

// Writes MONTHS.TDB with the sixteen years, as the suite's data holds it
// (all but year index `leave_out` when it is given).
void write_month_table(int leave_out = 0) {
    ASSERT_EQ(db_create(MONTH_TABLE_FILE, MONTH_TABLE_RECORD_SIZE, MONTH_TABLE_FIELD_COUNT, MONTH_TABLE_FIELDS), 0);
    Database* db = db_open(MONTH_TABLE_FILE, "r+", MONTH_TABLE_FIELD_COUNT, MONTH_TABLE_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    for (int year = 1; year <= 16; ++year) {
        if (year == leave_out) continue;
        MonthTableRecord record{};
        make_month_table_record(&record, year);
        ASSERT_EQ(db_insert(db, &record), 0);
    }
    ASSERT_EQ(db_close(db), 0);
}

// Writes CALENDAR.TDB with one record for each date (MM-DD-YY) under the
// key of its own day number.
void write_calendar_days(const std::vector<std::string>& dates) {
    ASSERT_EQ(db_create(CALENDAR_FILE, CALENDAR_RECORD_SIZE, DAY_RECORD_FIELD_COUNT, CALENDAR_FIELDS), 0);
    Database* db = db_open(CALENDAR_FILE, "r+", DAY_RECORD_FIELD_COUNT, CALENDAR_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    for (const std::string& date : dates) {
        CalendarDayRecord record{};
        int month = 0, day = 0, year = 0;
        parse_date_field(date.c_str(), &month, &day, &year);
        module_state.current_month = month;
        module_state.current_day = day;
        module_state.year_index = year;
        compute_day_of_year();
        compute_day_number();
        day_number_key(module_state.day_number, record.key);
        std::memcpy(record.date, date.c_str(), DATE_FIELD_SIZE);
        std::memcpy(record.lines[0], "meeting", 7);
        ASSERT_EQ(db_insert(db, &record), 0) << date;
    }
    ASSERT_EQ(db_close(db), 0);
}

// The top left of day cell (row, column) and a pixel of its fill.
int cell_fill(int row, int column) { return gfx_get_pixel(390 + 30 * column + 1, 130 + 23 * row + 1); }

class DateMenu : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        std::memset(&utility_state, 0, sizeof utility_state);
        std::memset(&date_menu_state, 0, sizeof date_menu_state);
        range_answers.clear();
        range_calls = 0;
        mark_calls = 0;
        hook_marked_days.clear();
        balloon_calls.clear();
        help_opened.clear();
        message_box_state.order_quote_kind = 0;
        module_state.module_id = MODULE_CALENDAR;
        module_state.mode_word = MODE_NEW;
        module_state.field_code = 711;
        module_state.pointer_style = POINTER_STYLE_ARROW;
        write_month_table();
    }

    // Runs the menu over a script; the script must be used up at its end.
    // Mouse events do not wait for the menu to act on the one before, so
    // each click in a script is followed by a snapshot, which waits until
    // the menu has polled a while.
    void run(const std::string& keys) {
        script(keys.c_str());
        select_date_menu();
        EXPECT_TRUE(script_used_up()) << keys;
    }
    int illegal_inputs() const { return static_cast<int>(count_lines("message 1")); }
    size_t count_lines(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : new_lines()) n += l == line;
        return n;
    }
    void expect_date(int month, int day, int year_index) {
        EXPECT_EQ(module_state.current_month, month);
        EXPECT_EQ(module_state.current_day, day);
        EXPECT_EQ(module_state.year_index, year_index);
        EXPECT_EQ(module_state.back_out_flag, 0);
        EXPECT_EQ(module_state.field_code, 711);
    }
};

// A typed day after a year (page 0 or 1 and a letter) and a month.
struct TypedDay {
    const char* name;
    const char* keys;  // script lines after the year and month
    const char* year;  // script lines choosing the year
    char month;        // month letter
    int day;           // the day picked
    int refusals;      // "Illegal Input" boxes on the way
};

void PrintTo(const TypedDay& c, std::ostream* out) { *out << c.name; }

class TypedDays : public DateMenu, public testing::WithParamInterface<TypedDay> {};

// Each refusal shows message 1, which a Space closes.
const TypedDay TYPED_DAYS[] = {
    {"april_3_1_refused_then_cr", "key 3\nkey 1\nkey Space\nkey Enter\n", "key B\n", 'D', 3, 1},
    {"may_3_1_is_31", "key 3\nkey 1\n", "key B\n", 'E', 31, 0},
    {"may_3_5_refused_then_0", "key 3\nkey 5\nkey Space\nkey 0\n", "key B\n", 'E', 30, 1},
    {"february_1995_2_9_refused", "key 2\nkey 9\nkey Space\nkey 8\n", "key B\n", 'B', 28, 1},
    {"february_1996_2_9_is_29", "key 2\nkey 9\n", "key C\n", 'B', 29, 0},
    {"february_1996_3_0_refused", "key 3\nkey 0\nkey Space\nkey Enter\n", "key C\n", 'B', 3, 1},
    {"february_1995_1_9_is_19", "key 1\nkey 9\n", "key B\n", 'B', 19, 0},
    {"june_5_7_is_5", "key 5\nkey 7\n", "key B\n", 'F', 5, 0},
    {"february_5_7_refused_until_cr", "key 5\nkey 7\nkey Space\nkey Enter\n", "key B\n", 'B', 5, 1},
    {"one_digit_by_cr", "key 2\nkey Enter\n", "key B\n", 'G', 2, 0},
    {"first_zero_refused", "key 0\nkey Space\nkey 7\nkey Enter\n", "key B\n", 'G', 7, 1},
    {"letter_as_second_key_refused", "key 1\nkey x\nkey Space\nkey 2\n", "key A\n", 'A', 12, 1},
    {"function_key_as_second_key_refused", "key 1\nkey F3\nkey Space\nkey Enter\n", "key A\n", 'A', 1, 1},
    {"september_31_refused", "key 3\nkey 1\nkey Space\nkey 0\n", "key A\n", 'I', 30, 1},
    {"lower_case_letters", "key 1\nkey 5\n", "key b\n", 'l', 15, 0},
    {"second_page_year", "key 4\nkey Enter\n", "key F\nkey A\n", 'C', 4, 0},
};

TEST_P(TypedDays, PickTheDayOrRefuseIt) {
    const TypedDay& c = GetParam();
    run(std::string(c.year) + "key " + c.month + "\n" + c.keys);
    const int month = (c.month >= 'a' ? c.month - 'a' : c.month - 'A') + 1;
    const bool second_page = std::strstr(c.year, "key F") != nullptr;
    const int year_index = (second_page ? 5 : 0) + (std::toupper(c.year[std::strlen(c.year) - 2]) - 'A') + 1;
    expect_date(month, c.day, year_index);
    EXPECT_EQ(illegal_inputs(), c.refusals);
    // The date is complete: day of year and day number follow the day.
    const int day = module_state.current_day;
    compute_day_of_year();
    const int day_of_year = module_state.day_of_year;
    compute_day_number();
    EXPECT_EQ(module_state.current_day, day);
    EXPECT_EQ(module_state.day_of_year, day_of_year);
}

INSTANTIATE_TEST_SUITE_P(DateMenu, TypedDays, testing::ValuesIn(TYPED_DAYS),
                         [](const testing::TestParamInfo<TypedDay>& info) { return std::string(info.param.name); });

TEST_F(DateMenu, LastPageBoxFChooses2009AndTheMonthStageFollows) {
    run("key F\nkey F\nkey F\nkey L\nkey 3\nkey 1\n");
    expect_date(12, 31, 16);
    EXPECT_EQ(module_state.day_number, LAST_DAY_NUMBER);
    EXPECT_EQ(date_menu_state.year_page, 2);
    EXPECT_EQ(illegal_inputs(), 0);
}

TEST_F(DateMenu, SharedDayNumberDatesKeepTheirOwnDates) {
    run("key C\nkey L\nkey 3\nkey 1\n");
    expect_date(12, 31, 3);
    EXPECT_EQ(module_state.day_number, 1097);
    run("key D\nkey A\nkey 1\nkey Enter\n");
    expect_date(1, 1, 4);
    EXPECT_EQ(module_state.day_number, 1097);
}

TEST_F(DateMenu, IllegalKeysInTheYearAndMonthStages) {
    // A digit in the year stage, M in the month stage; function keys are
    // ignored without a box.
    run("key 1\nkey Space\nkey F3\nkey A\nkey M\nkey Space\nkey F4\nkey C\nkey 9\nkey Enter\n");
    expect_date(3, 9, 1);
    EXPECT_EQ(illegal_inputs(), 2);
}

TEST_F(DateMenu, F10OpensTheHelpScreensInEveryStage) {
    // F10 in the year, month and day stages and on the second key of a day
    // (where it is refused); a click on the F10 key icon too.
    module_state.mode_word = MODE_TRANSFER;
    run("key F10\nkey B\nkey F10\nkey C\nkey F10\nclick 380 315\nsnap f10\nkey 1\nkey F10\nkey Space\nkey 5\n");
    const std::vector<std::string> expected = {"121", "121", "121", "121"};
    EXPECT_EQ(help_opened, expected);
    EXPECT_EQ(illegal_inputs(), 1);
    expect_date(3, 15, 2);
}

TEST_F(DateMenu, TurningTheYearPageMovesThePointerDown) {
    run("key F\nkey Esc\n");
    EXPECT_EQ(date_menu_state.year_page, 1);
    EXPECT_EQ(pointer_y(), POINTER_PARK_Y + 16);
}

TEST_F(DateMenu, StagesHighlightTheChosenBoxes) {
    run("key B\nkey E\nkey 1\nkey 7\n");
    // Year box B (1995) and month box E (May) in the chosen colours, the
    // other boxes plain.
    EXPECT_EQ(gfx_get_pixel(45 + 95 + 45, 105 + 14), CELL_CHOSEN_FILL);
    EXPECT_EQ(gfx_get_pixel(45 + 45, 105 + 14), CELL_PLAIN_FILL);
    EXPECT_EQ(gfx_get_pixel(45 + 95 + 45, 180 + 25 + 14), CELL_CHOSEN_FILL);
    EXPECT_EQ(gfx_get_pixel(45 + 45, 180 + 25 + 14), CELL_PLAIN_FILL);
    // May 1995 begins on a Monday: day 17 in row 2, column 3, chosen.
    EXPECT_EQ(cell_fill(2, 3), CELL_CHOSEN_FILL);
    EXPECT_EQ(cell_fill(0, 0), BOX_WHITE);
    EXPECT_EQ(cell_fill(0, 1), CELL_PLAIN_FILL);
    const std::vector<std::string> texts = texts_drawn();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "15 \" May 1995 Calendar \""), texts.end());
}

// Esc at each stage: the back-out words, the date left valid.
struct BackOut {
    const char* name;
    const char* keys;
};
void PrintTo(const BackOut& c, std::ostream* out) { *out << c.name; }
class BackOuts : public DateMenu, public testing::WithParamInterface<BackOut> {};

const BackOut BACK_OUTS[] = {
    {"year_stage", "key Esc\n"},
    {"month_stage", "key C\nkey Esc\n"},
    {"day_stage", "key C\nkey B\nkey Esc\n"},
    {"day_stage_after_first_digit", "key C\nkey B\nkey 3\nkey Esc\n"},
};

TEST_P(BackOuts, EscLeavesTheBackOutWords) {
    module_state.current_day = 31;
    module_state.marked_count = 4;
    module_state.transfer_state = 2;
    run(GetParam().keys);
    EXPECT_EQ(module_state.back_out_flag, BACK_OUT);
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    EXPECT_EQ(module_state.answer_word, DATE_MENU_BACK_OUT_ANSWER);
    EXPECT_EQ(module_state.last_key, 27);
    EXPECT_EQ(module_state.field_code, FIELD_DATE_SELECTION);
    EXPECT_EQ(module_state.marked_count, 0);
    EXPECT_EQ(module_state.transfer_state, 0);
    // The date left behind is a real day (31 held to 29 in February 1996).
    EXPECT_LE(module_state.current_day, days_in_month(module_state.current_month, module_state.year_index));
    EXPECT_GE(module_state.year_index, 1);
    const int day_number = module_state.day_number;
    compute_day_of_year();
    compute_day_number();
    EXPECT_EQ(module_state.day_number, day_number);
}

INSTANTIATE_TEST_SUITE_P(DateMenu, BackOuts, testing::ValuesIn(BACK_OUTS),
                         [](const testing::TestParamInfo<BackOut>& info) { return std::string(info.param.name); });

TEST_F(DateMenu, ClickOnTheEscKeyIconLeavesModeWordAlone) {
    run("key B\nclick 240 315\n");
    EXPECT_EQ(module_state.back_out_flag, BACK_OUT);
    EXPECT_EQ(module_state.mode_word, MODE_NEW);
    EXPECT_EQ(module_state.answer_word, DATE_MENU_BACK_OUT_ANSWER);
}

TEST_F(DateMenu, ClicksChooseYearMonthAndDay) {
    // Box A (1994), box A (January), then an empty cell of row 0 (nothing
    // happens) and day 31 in row 5, column 1.
    run("click 60 110\nsnap click2\nclick 60 185\nsnap click3\nclick 395 135\nsnap click4\nclick 425 250\n");
    expect_date(1, 31, 1);
    EXPECT_EQ(module_state.day_number, 31);
    EXPECT_EQ(illegal_inputs(), 0);
    // January 1994 begins on a Saturday: six rows, day 1 in column 6.
    EXPECT_EQ(cell_fill(0, 6), CELL_PLAIN_FILL);
    EXPECT_EQ(cell_fill(0, 5), BOX_WHITE);
    EXPECT_EQ(cell_fill(5, 1), CELL_CHOSEN_FILL);
    EXPECT_EQ(cell_fill(5, 2), BOX_WHITE);
}

TEST_F(DateMenu, ClickOnADayWhileItsSecondKeyIsAwaited) {
    run("key E\nkey A\nkey 2\nclick 580 135\n");
    // January 1998 begins on a Thursday: day 3 is in column 6 of row 0.
    expect_date(1, 3, 5);
}

TEST_F(DateMenu, CalendarDaysStoredInTheMonthAreMarked) {
    write_calendar_days({"03-05-95", "03-20-95", "04-05-95", "03-05-96"});
    run("key B\nkey C\nkey 9\nkey Enter\n");
    // March 1995 begins on a Wednesday (column 3): day 5 in row 1 column 0,
    // day 20 in row 3 column 1; day 6 stays plain.
    EXPECT_EQ(cell_fill(1, 0), CELL_FLAGGED_FILL);
    EXPECT_EQ(cell_fill(3, 1), CELL_FLAGGED_FILL);
    EXPECT_EQ(cell_fill(1, 1), CELL_PLAIN_FILL);
    EXPECT_EQ(std::string(utility_state.day_flags + 1, 31).find('1'), 4u);
    EXPECT_EQ(utility_state.day_flags[20], '1');
    EXPECT_EQ(mark_calls, 0);
}

TEST_F(DateMenu, SalesCallReportModuleMarksThroughItsHook) {
    write_calendar_days({"03-06-95"});
    module_state.module_id = MODULE_SALES_CALL_REPORT;
    hook_marked_days = {5, 20};
    run("key B\nkey C\nkey 9\nkey Enter\n");
    EXPECT_EQ(mark_calls, 1);
    EXPECT_EQ(cell_fill(1, 0), CELL_FLAGGED_FILL);
    EXPECT_EQ(cell_fill(3, 1), CELL_FLAGGED_FILL);
    EXPECT_EQ(cell_fill(1, 1), CELL_PLAIN_FILL);  // the calendar's day 6 is not this module's
}

TEST_F(DateMenu, OtherModulesKeepTheirDayFlags) {
    module_state.module_id = MODULE_CUSTOMER_LIST;
    std::memset(utility_state.day_flags, '0', sizeof utility_state.day_flags);
    utility_state.day_flags[7] = '1';
    run("key B\nkey C\nkey 9\nkey Enter\n");
    EXPECT_EQ(mark_calls, 0);
    EXPECT_EQ(cell_fill(1, 2), CELL_FLAGGED_FILL);  // day 7 of March 1995
}

TEST_F(DateMenu, MissingMonthTableBacksOut) {
    ASSERT_EQ(unlink(MONTH_TABLE_FILE), 0);
    run("key B\nkey C\nkey Space\n");
    EXPECT_EQ(count_lines("db missing 11"), 1u);
    EXPECT_EQ(module_state.back_out_flag, BACK_OUT);
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    EXPECT_EQ(module_state.answer_word, DATE_MENU_BACK_OUT_ANSWER);
}

TEST_F(DateMenu, AYearMissingFromTheMonthTableIsNotDrawnWithAnotherYearsWeekdays) {
    ASSERT_EQ(unlink(MONTH_TABLE_FILE), 0);
    ASSERT_EQ(unlink(MONTH_TABLE_INDEX_FILE), 0);
    write_month_table(2);
    // March 1994 (a Tuesday first) is read; then March 1995, not in the
    // table, still begins on its own Wednesday.
    run("key A\nkey C\nkey 1\nkey Enter\n");
    EXPECT_EQ(date_menu_state.first_weekday, 2);
    run("key B\nkey C\nkey 1\nkey Enter\n");
    EXPECT_EQ(date_menu_state.first_weekday, 3);
    EXPECT_EQ(cell_fill(0, 2), BOX_WHITE);
    EXPECT_EQ(cell_fill(0, 3), CELL_CHOSEN_FILL);
}

TEST_F(DateMenu, KeyRowAndTheTapboxSwitch) {
    // The row's captions; the switch cap turns the row off, the cap in the
    // bottom band turns it on again.
    run("click 540 55\nsnap click7\nclick 590 315\nsnap click8\nkey A\nkey A\nkey 1\nkey Enter\n");
    const std::vector<std::string> texts = texts_drawn();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "13 \"Exit\""), 2);
    EXPECT_EQ(module_state.key_icon_switch, 0);
    EXPECT_EQ(module_state.answer_word, DATE_MENU_ROW_OFF_ANSWER);
    expect_date(1, 1, 1);
}

TEST_F(DateMenu, RowOffDrawsNoCaptions) {
    module_state.key_icon_switch = KEY_ICONS_OFF;
    run("click 240 315\nsnap click9\nkey A\nkey A\nkey 1\nkey Enter\n");
    const std::vector<std::string> texts = texts_drawn();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "13 \"Exit\""), 0);
    // With the row off a click where ESC stood is no back-out.
    expect_date(1, 1, 1);
}

TEST_F(DateMenu, MouseHelpSwitchToggles) {
    run("click 590 55\nsnap click10\nkey A\nkey A\nkey 1\nkey Enter\n");
    EXPECT_EQ(module_state.hover_help_switch, 1);
}

TEST_F(DateMenu, BalloonsFollowThePointerOverTheAreas) {
    module_state.hover_help_switch = 1;
    // A snapshot after each move lets the menu poll a while at that place.
    run("move 100 120\nsnap year\nmove 100 200\nsnap month\nmove 500 200\nsnap day\nmove 360 90\nsnap "
        "none\nkey A\nkey A\nkey 1\nkey Enter\n");
    std::vector<int> codes;
    for (const BalloonCall& c : balloon_calls) codes.push_back(c.code);
    // Year area, month area, day area, each closed when the pointer leaves.
    const std::vector<int> expected = {990, 1000, 991, 1000, 992, 1000};
    EXPECT_EQ(codes, expected);
}

TEST_F(DateMenu, NoBalloonsWithMouseHelpOff) {
    run("move 100 120\nsnap year\nmove 500 200\nsnap day\nkey A\nkey A\nkey 1\nkey Enter\n");
    for (const BalloonCall& c : balloon_calls) EXPECT_LT(c.code, 990);
}

// The expense range's end step: a start chosen, then the checks.
class ExpenseRange : public DateMenu {
protected:
    void SetUp() override {
        DateMenu::SetUp();
        module_state.module_id = MODULE_EXPENSE;
        module_state.mode_word = MODE_PRINT;
        module_state.range_step = RANGE_STEP_END;
        // Start 1 March 1995.
        date_menu_state.range_start_year = 2;
        date_menu_state.range_start_month = 3;
        date_menu_state.range_start_day_of_year = 60;
        date_menu_state.range_start_day_number = 425;
    }
};

TEST_F(ExpenseRange, YearAndMonthBeforeTheStartAreRefused) {
    run("key A\nkey Space\nkey B\nkey B\nkey Space\nkey C\nkey 5\nkey Enter\n");
    EXPECT_EQ(count_lines("message 420"), 1u);
    EXPECT_EQ(count_lines("message 421"), 1u);
    EXPECT_EQ(module_state.current_month, 3);
    EXPECT_EQ(module_state.current_day, 5);
    EXPECT_EQ(range_calls, 1);
}

TEST_F(ExpenseRange, EndDayChecks) {
    // 8 March is 7 days after the start, more than a week in edition 200
    // (423), where 7 March is then taken; the multi-day editions take it.
    if (MULTI_DAY_EDITION) {
        run("key B\nkey C\nkey 8\nkey Enter\n");
        EXPECT_EQ(count_lines("message 423"), 0u);
        EXPECT_EQ(module_state.current_day, 8);
    } else {
        run("key B\nkey C\nkey 8\nkey Enter\nkey Space\nkey 7\nkey Enter\n");
        EXPECT_EQ(count_lines("message 423"), 1u);
        EXPECT_EQ(module_state.current_day, 7);
    }
    // 1 March is before a start of 2 March (422).
    date_menu_state.range_start_day_of_year = 61;  // start 2 March
    date_menu_state.range_start_day_number = 426;
    run("key B\nkey C\nkey 1\nkey Enter\nkey Space\nkey 2\nkey Enter\n");
    EXPECT_EQ(count_lines("message 422"), 1u);
    EXPECT_EQ(module_state.current_day, 2);
    EXPECT_EQ(module_state.module_id, MODULE_EXPENSE);
}

TEST_F(ExpenseRange, StartStepKeyRowStandsFurtherLeft) {
    module_state.range_step = RANGE_STEP_START;
    run("click 100 315\n");
    EXPECT_EQ(module_state.back_out_flag, BACK_OUT);
    EXPECT_EQ(module_state.mode_word, MODE_PRINT);
    EXPECT_EQ(lines_starting("text BIT5X8 90 291 ").size(), 1u);
    EXPECT_EQ(lines_starting("text BIT5X8 233 291 ").size(), 1u);
    EXPECT_EQ(range_calls, 0);
}

// The end step draws the start step's key row again, and its ESC icon
// backs out of the range as the Esc key does.
TEST_F(ExpenseRange, EndStepKeyRowBacksOutAsTheStartStepsDoes) {
    run("click 100 315\n");
    EXPECT_EQ(module_state.back_out_flag, BACK_OUT);
    EXPECT_EQ(module_state.mode_word, MODE_PRINT);
    EXPECT_EQ(lines_starting("text BIT5X8 90 291 ").size(), 1u);
    EXPECT_EQ(lines_starting("text BIT5X8 233 291 ").size(), 1u);
    EXPECT_EQ(range_calls, 0);
}

TEST_F(ExpenseRange, RangeHookRunsTheDayStageOrTheMenuAgain) {
    range_answers = {1, 2};
    // Day 5, the day stage again: day 6, the whole menu again: 1995, March, 7.
    run("key B\nkey C\nkey 5\nkey Enter\nkey 6\nkey Enter\nkey B\nkey C\nkey 7\nkey Enter\n");
    EXPECT_EQ(range_calls, 3);
    EXPECT_EQ(module_state.current_day, 7);
    EXPECT_EQ(count_lines("date menu picked 03-07-1995 day 431"), 1u);
}

// Titles by module, mode and range step.
struct TitleCase {
    int module;
    int mode;
    int range_step;
    int kind;
    const char* title;
    const char* help;
};

const TitleCase TITLES[] = {
    {MODULE_CALENDAR, MODE_NEW, 0, 0, " Enter  Set Calendar Select Date Menu ", "068"},
    {MODULE_CALENDAR, MODE_EDIT, 0, 0, " Enter  Edit Calendar Select Date Menu ", "148"},
    {MODULE_CALENDAR, MODE_TRANSFER, 0, 0, " Enter  Calendar Event Transfer Date Menu ", "121"},
    {MODULE_CALENDAR, MODE_PRINT, 0, 0, " Enter Calendar Select Date Menu ", "068"},
    {MODULE_ACTIVITY_TICKLER, MODE_NEW, 0, 0, " Activity Tickler Select Date Menu ", "069"},
    {MODULE_ACTIVITY_TICKLER, MODE_EDIT, 0, 0, " Activity Tickler Select Date Menu ", "149"},
    {MODULE_ACTIVITY_TICKLER, MODE_TRANSFER, 0, 0, " Activity Tickler Event Transfer Date Menu ", "122"},
    {MODULE_EXPENSE, MODE_NEW, 0, 0, " Enter  Expense Report Select Date Menu ", "067"},
    {MODULE_EXPENSE, MODE_PRINT, RANGE_STEP_START, 0, " Enter  Print Expense Report Start Date Menu ", "044"},
    {MODULE_EXPENSE, MODE_PRINT, RANGE_STEP_END, 0, " Enter  Print Expense Report End Date Menu ", "044"},
    {MODULE_EXPENSE, MODE_EDIT, 0, 0, " Enter  Edit Expense Report Select Date Menu ", "147"},
    {MODULE_EXPENSE, MODE_TRANSFER, 0, 0, " Enter  Expense Report Select Date Menu ", "121"},
    {MODULE_EXPENSE, MODE_LEAVE, 0, 0, " Enter  Expense Report Select Date Menu ", "047"},
    {MODULE_SALES_CALL_REPORT, MODE_NEW, 0, 0, " Sales Call Report Select Date Menu ", "066"},
    {MODULE_SALES_CALL_REPORT, MODE_EDIT, 0, 0, " Sales Call Report Select Date Menu ", "146"},
    {MODULE_SALES_CALL_REPORT, MODE_PRINT, 0, 0, " Sales Call Report Select Date Menu ", "068"},
    {MODULE_ORDERS_QUOTES, MODE_NEW, 0, 1, " Enter Order Quote Select Date Menu ", "123"},
    {MODULE_ORDERS_QUOTES, MODE_EDIT, 0, 2, " Enter  Edit Quote Select Date Menu ", "145"},
    {MODULE_ORDERS_QUOTES, MODE_EDIT, 0, 1, " Enter  Edit Order Quote Select Date Menu ", "144"},
    {MODULE_ORDERS_QUOTES, MODE_TRANSFER, 0, 2, " Enter Quote Select Date Menu ", "138"},
    {MODULE_CUSTOMER_LIST, MODE_EDIT, 0, 0, " Enter  Edit Select Date Menu ", "148"},
    {MODULE_CUSTOMER_LIST, MODE_TRANSFER, 0, 0, " Enter Select Date Menu ", "121"},
};

class Titles : public DateMenu, public testing::WithParamInterface<TitleCase> {};

TEST_P(Titles, TitleAndHelpNumber) {
    const TitleCase& c = GetParam();
    module_state.module_id = c.module;
    module_state.mode_word = c.mode;
    module_state.range_step = c.range_step;
    message_box_state.order_quote_kind = c.kind;
    EXPECT_EQ(std::string(date_menu_title_text()), in_edition_words(c.title));
    set_date_menu_help_number();
    EXPECT_STREQ(module_state.help_screen_number, c.help);
}

INSTANTIATE_TEST_SUITE_P(DateMenu, Titles, testing::ValuesIn(TITLES));

TEST_F(DateMenu, TitleDrawnCentredAndHelpNumberSetOnEntry) {
    module_state.mode_word = MODE_EDIT;
    run("key Esc\n");
    EXPECT_STREQ(module_state.help_screen_number, "148");
    bool found = false;
    for (const std::string& l : lines_starting("text HLV16 "))
        if (l.find("14 \" Enter  Edit Calendar Select Date Menu \"") != std::string::npos) {
            found = true;
            // The title's left edge is 320 less half its width.
            text_set_font(&module_state.fonts[FONT_HLV16]);
            text_set_face(TEXT_FACE_PLAIN);
            text_set_spacing(0);
            const int width = text_width(" Enter  Edit Calendar Select Date Menu ");
            EXPECT_GT(width, 100);
            EXPECT_EQ(std::stoi(l.substr(std::strlen("text HLV16 "))), 320 - width / 2);
        }
    EXPECT_TRUE(found);
}

}  // namespace
