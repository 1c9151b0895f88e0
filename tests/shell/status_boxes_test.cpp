// The database status, missing-database and start-error boxes, with the
// set the shell gives a program that links none (the full set): lines,
// red pieces, places, beeps, and the screen under the box afterwards,
// including the entry prompt that stays up for the caller's field.
#include "edition_features.h"
#include "message_boxes_testing.h"

namespace {

// A transcript of the sales edition as this edition shows it: from edition
// 500 on the expense program's database is the "Expense Manager".
std::string in_edition(const std::string& transcript) {
    const std::string sales = "*Expense +*Report", personal = "*Expense +*Manager";
    std::string out = transcript;
    const size_t at = out.find(sales);
    if (PERSONAL_EDITION && at != std::string::npos) out.replace(at, sales.size(), personal);
    return out;
}

using StatusBoxes = BoxTest;

struct StatusCase {
    int code;
    const char* transcript;
};

TEST_F(StatusBoxes, StatusCodesReadAsOperationDatabaseAndSpecialLines) {
    const StatusCase cases[] = {
        // 37 is the calendar's close (the callers' code), 38 the tickler's.
        {37, "*Error+ +Closing / *Calendar / Database"},
        {38, "*Error+ +Closing / *Activity Tickler / Database"},
        {71, "*Error+ +Locking / *Organizer Parameters / Database"},
        {7, "*Error+ +Opening / *Calendar / Database"},
        {22, "*Error+ +Unlocking / *Phone List / Database"},
        {46, "*Error+ +Creating / *Expense +*Report / Database"},
        {64, "*Error+ +Creating / *Help / Database"},
        {83, "*Error+ +Closing / *Product / Database"},
        {33, "*Error+ +Closing / *Orders & Quotes / Database"},
        {10, "*Error+ +Locking / Database"},  // no database 0
        {51, "Selected +*Customer / *Name +is already / in the Database"},
        {52, "Selected +*Date / is already in the / Database"},
        {53, "*Error+ +Inserting / *Customer Name +in / Database"},
        {55, "*Error+ +Inserting / *Date +in / Database"},
        {100, "*Error+ +Searching / for Key"},
        {101, "*Error+ +Incorrect / Record Size"},
        {107, "*Error+ +Finding / Next Record"},
        {105, "*Orders & Quotes / *Database Full / for This Customer"},
        {150, "*Error / Mouse Driver Missing / Install Mouse Driver in MS-DOS / PATH and restart application"},
        {250, "*Not Enough Memory / *for Icon Utilities / Stop All Other WINDOWS Programs / or Use Main Menu Program"},
        {90, "*Error+ +Opening"},  // above 84: no "Database" line
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.code);
        paint_pattern();
        const std::vector<uint8_t> before = page_copy(0);
        const BoxRecord rec = run_status(c.code);
        EXPECT_EQ(rec.title, "Status Window");
        EXPECT_EQ(rec.transcript, in_edition(c.transcript));
        EXPECT_EQ(rec.beeps, 2);
        EXPECT_NE(rec.lines.find("db status " + std::to_string(c.code) + "\n"), std::string::npos);
        EXPECT_EQ(page_copy(0), before);
        EXPECT_EQ(key_queue_length(), 0);
    }
}

// A failure reported while a "Creating" notice is up: the notice is taken
// down first, and the message 100 that follows brings back the screen, not
// the notice.
TEST_F(StatusBoxes, StatusOverAProgressNoticeKeepsTheScreenUnderIt) {
    const std::vector<uint8_t> before = page_copy(0);
    show_message(36);
    type_keys({"Enter"});
    show_db_status(47);
    EXPECT_EQ(page_copy(0), before);
    show_message(MSG_CLOSE);
    EXPECT_EQ(page_copy(0), before);

    show_message(MSG_RETURNING_BASE + MODULE_CALENDAR);
    type_keys({"Enter"});
    show_start_error(START_ERROR_MAIN_MENU);
    EXPECT_EQ(page_copy(0), before);
    show_message(87);
    type_keys({"Enter"});
    show_db_missing(MISSING_MONTHS);
    show_message(MSG_CLOSE);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(StatusBoxes, StatusLinesSitAtTheirPlaces) {
    struct Place {
        int code;
        std::vector<int> ys;  // of each text after the title
    };
    const Place places[] = {
        {37, {131, 131, 131, 148, 165}},
        {100, {137, 137, 137, 159}},
        {250, {128, 143, 162, 172}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.code);
        const BoxRecord rec = run_status(p.code);
        ASSERT_GT(rec.texts.size(), p.ys.size());
        for (size_t i = 0; i < p.ys.size(); ++i) EXPECT_EQ(rec.texts[i + 1].y, p.ys[i]) << i;
    }
    // The box never moves down for the import prompt.
    module_state.field_code = FIELD_CODE_IMPORT_PROMPT;
    EXPECT_EQ(run_status(37).texts.at(1).y, 131);
}

TEST_F(StatusBoxes, MissingDatabase) {
    const StatusCase cases[] = {
        {11, "*Error +Opening / *Months +Database / Database Doesn't Exist"},
        {10, "*Error +Opening / *Help +Database / Database Doesn't Exist"},
        {6, "*Error +Opening / *Expense +*Report +Database / Database Doesn't Exist"},
        {12, "*Error +Opening / Database / Database Doesn't Exist"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<uint8_t> before = page_copy(0);
        const BoxRecord rec = run_missing(c.code);
        EXPECT_EQ(rec.title, "Status Window");
        EXPECT_EQ(rec.transcript, in_edition(c.transcript));
        EXPECT_EQ(rec.beeps, 2);
        EXPECT_EQ(rec.texts.at(1).font, "HLV13");
        EXPECT_EQ(page_copy(0), before);
    }
}

TEST_F(StatusBoxes, StartErrorEndsOnAKeyAndRestores) {
    const StatusCase cases[] = {
        {0, "*Error +Starting the / *Sales TAVRO Organizer / Main Menu"},
        {6, "*Error +Starting the / *Expense +*Report / Program"},
        {7, "*Error +Starting the / *Calendar / Program"},
        {42, "*Error +Starting the / Program"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<uint8_t> before = page_copy(0);
        type_keys({"Esc"});
        const size_t offset = trace_size();
        show_start_error(c.code);
        const BoxRecord rec = record_since(offset);
        EXPECT_EQ(rec.title, "Status Window");
        EXPECT_EQ(rec.transcript, in_edition(c.transcript));
        EXPECT_EQ(rec.beeps, 2);
        EXPECT_EQ(page_copy(0), before);
        EXPECT_EQ(key_queue_length(), 0);
    }

    // Above 201 the box has neither the inner panel nor a title: the error
    // lines sit in the bare standard box.
    const std::vector<uint8_t> before = page_copy(0);
    type_keys({"Esc"});
    const size_t offset = trace_size();
    show_start_error(250);
    const BoxRecord rec = record_since(offset);
    EXPECT_EQ(rec.beeps, 2);
    EXPECT_EQ(rec.lines.find("Window"), std::string::npos);
    ASSERT_GE(rec.texts.size(), 3u);
    EXPECT_EQ(rec.texts[0].text, "Error ");
    EXPECT_EQ(rec.texts[0].colour, 4);
    EXPECT_EQ(rec.texts[0].y, 131);
    EXPECT_EQ(rec.texts[2].text, "Program");
    EXPECT_EQ(rec.texts[2].y, 165);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(StatusBoxes, AreaCodePromptStaysUpUntil201) {
    const std::vector<uint8_t> before = page_copy(0);
    const std::vector<uint8_t> hidden_before = page_copy(1);
    const size_t offset = trace_size();
    show_start_error(PROMPT_AREA_CODE);
    const BoxRecord rec = record_since(offset);
    EXPECT_EQ(rec.title, "Action Window");
    EXPECT_EQ(rec.transcript, "Please Enter Your / Local Area Code");
    EXPECT_EQ(rec.beeps, 4);
    EXPECT_EQ(rec.texts.at(1).y, 137);
    EXPECT_EQ(rec.texts.at(2).y, 159);
    EXPECT_EQ(gfx_get_pixel(300, 200), 7);  // the grey panel
    EXPECT_NE(page_copy(0), before);
    // The area under it went to (0, 0) of page 1; the standard box's own
    // place on page 1 is left alone.
    const uint8_t* hidden = page_pixels(1);
    for (int y = 0; y <= 110; ++y)
        for (int x = 0; x <= 240; ++x)
            ASSERT_EQ(hidden[y * SCREEN_WIDTH + x], before[static_cast<size_t>((y + 115) * SCREEN_WIDTH + x + 200)]);
    EXPECT_EQ(hidden[200 * SCREEN_WIDTH + 300], hidden_before[200 * SCREEN_WIDTH + 300]);
    show_start_error(PROMPT_CLOSE);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(StatusBoxes, MileagePromptsAndTheirRedraw) {
    const std::vector<uint8_t> before = page_copy(0);
    size_t offset = trace_size();
    show_start_error(PROMPT_RATE);
    BoxRecord rec = record_since(offset);
    EXPECT_EQ(rec.transcript, "Please Enter Your / Personal Car Mileage +Rate / $ .");
    EXPECT_EQ(rec.texts.back().x, 283);
    EXPECT_EQ(rec.texts.back().y, 181);
    const std::vector<uint8_t> hidden = page_copy(1);
    // 199 redraws the inner panel with the miles lines and saves nothing.
    offset = trace_size();
    show_start_error(PROMPT_MILES_REDRAW);
    rec = record_since(offset);
    EXPECT_EQ(rec.transcript, "Please Enter Your / Personal Car Mileage  / Miles");
    EXPECT_EQ(rec.texts.back().x, 335);
    EXPECT_EQ(rec.beeps, 2);
    EXPECT_EQ(page_copy(1), hidden);
    show_start_error(PROMPT_CLOSE);
    EXPECT_EQ(page_copy(0), before);

    // 200 copies back the standard area from its own place on page 1, not
    // from the prompt's store at (0, 0).
    show_start_error(PROMPT_MILES);
    show_start_error(PROMPT_CLOSE_STANDARD);
    const uint8_t* shown = page_pixels(0);
    EXPECT_EQ(shown[200 * SCREEN_WIDTH + 300], page_pixels(1)[200 * SCREEN_WIDTH + 300]);
    EXPECT_NE(page_copy(0), before);
    show_start_error(PROMPT_CLOSE);
    EXPECT_EQ(page_copy(0), before);
}

// Every status, missing-database and start-error box keeps its texts inside
// its frame and puts back the screen it covered (the entry prompts 196 ..
// 201, which stay up for the caller's field, aside).
TEST_F(StatusBoxes, EveryBoxFitsItsFrameAndPutsBackTheScreen) {
    struct Kind {
        const char* name;
        void (*show)(int);
        int last;
    };
    const Kind kinds[] = {{"status", show_db_status, 255}, {"missing", show_db_missing, 12},
                          {"start error", show_start_error, 255}};
    for (const Kind& k : kinds)
        for (int code = 0; code <= k.last; ++code) {
            if (k.show == show_start_error && code >= 196 && code <= 201) continue;
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(code));
            paint_pattern();
            const std::vector<uint8_t> before = page_copy(0);
            type_keys({"Esc"});
            const size_t offset = trace_size();
            k.show(code);
            const BoxRecord rec = record_since(offset);
            key_flush();
            ASSERT_FALSE(rec.texts.empty());
            EXPECT_EQ(texts_over_the_border(rec.texts), "");
            EXPECT_TRUE(page_copy(0) == before);
        }
}

}  // namespace
