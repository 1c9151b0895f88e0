// The product and category pickers on the headless screen: lists of 0, 1,
// 16, 17 and 40 products turned page by page, picks by letter (either
// case) and by click, empty rows, Esc by key and by its key icon, the
// summary box read from the trace, the sales call report's several picks
// with each answer of its prompt, F2, and missing or unreadable databases.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "database.h"
#include "icon_row.h"
#include "message_boxes.h"
#include "product_picker.h"
#include "tapbox_row.h"

// The hook slots as this test fills them: every call recorded; the summary
// answers from a list (the sales call report's prompt) and draws the
// forecasters' box.
namespace {
std::vector<int> summary_calls;
std::vector<int> summary_answers;
std::vector<int> taken;
std::vector<std::string> taken_texts;
int help_calls = 0;
}  // namespace

void show_product_summary(int first, int, int, int) {
    summary_calls.push_back(first);
    if (module_state.module_id == MODULE_SALES_CALL_REPORT) {
        if (!summary_answers.empty()) {
            module_state.answer_word = summary_answers.front();
            summary_answers.erase(summary_answers.begin());
        }
        return;
    }
    draw_product_information_summary(first);
}

void take_product_hook(int n) {
    taken.push_back(n);
    taken_texts.push_back(module_state.list_slot_table[module_state.slot_index].key_text);
}

void show_help_screens() { ++help_calls; }

namespace {

std::string model_of(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "M%03d", i);
    return text;
}
std::string description_of(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "Product %02d", i);
    return text;
}

void put(char* field, int size, const std::string& text) {
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, text.data(), std::min(text.size(), static_cast<size_t>(size)));
}

// PRODUCT.TDB with `count` products M000.. in key order.
void write_products(int count) {
    ASSERT_EQ(db_create(PRODUCT_FILE, sizeof(ProductRecord), PRODUCT_FIELD_COUNT, PRODUCT_FIELDS), 0);
    Database* db = db_open(PRODUCT_FILE, "r+", PRODUCT_FIELD_COUNT, PRODUCT_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    // Inserted from the last, so that key order is not insertion order.
    for (int i = count - 1; i >= 0; --i) {
        ProductRecord r{};
        put(r.model_number, MODEL_NUMBER_LENGTH, model_of(i));
        put(r.description, PRODUCT_TEXT_LENGTH, description_of(i));
        put(r.category, PRODUCT_TEXT_LENGTH, i % 2 == 0 ? "Hardware" : "Software");
        put(r.list_price, LIST_PRICE_LENGTH, std::to_string(10 + i) + ".50");
        ASSERT_EQ(db_insert(db, &r), 0);
    }
    ASSERT_EQ(db_close(db), 0);
}

void write_categories(const std::vector<std::string>& names) {
    ASSERT_EQ(db_create(PRODUCT_CATEGORY_FILE, sizeof(ProductCategoryRecord), PRODUCT_CATEGORY_FIELD_COUNT,
                        PRODUCT_CATEGORY_FIELDS),
              0);
    Database* db = db_open(PRODUCT_CATEGORY_FILE, "r+", PRODUCT_CATEGORY_FIELD_COUNT, PRODUCT_CATEGORY_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_WRITE), 0);
    for (const std::string& name : names) {
        ProductCategoryRecord r{};
        put(r.name, PRODUCT_TEXT_LENGTH, name);
        ASSERT_EQ(db_insert(db, &r), 0);
    }
    ASSERT_EQ(db_close(db), 0);
}

// One string drawn: where, in which colour, what.
struct Drawn {
    int x, y, colour;
    std::string text;
};

// Click point of row letter 'a'..'p'.
std::string click_row(char letter) {
    const int slot = letter - 'a';
    const int x = slot % 2 == 0 ? 150 : 400;
    const int y = 110 + 17 * (slot / 2) + 6;
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class Picker : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fresh();
    }

    // A clean start for the next case of a table: no product files, the
    // picker's and the hooks' words cleared, the trace read from here.
    void fresh() {
        for (const char* f : {"PRODUCT.TDB", "PRODUCT.TDX", "PRODCAT.TDB", "PRODCAT.TDX"}) unlink(f);
        input_script_clear();
        key_flush();
        mouse_reset();
        reset_picker_state();
        std::memset(module_state.list_slot_table, 0, sizeof module_state.list_slot_table);
        module_state.slot_index = 0;
        module_state.last_key = 0;
        module_state.answer_word = 0;
        trace_start = read_file(dialog_trace_path()).size();
        summary_calls.clear();
        summary_answers.clear();
        taken.clear();
        taken_texts.clear();
        help_calls = 0;
        message_box_state = MessageBoxState{};
        module_state.module_id = MODULE_SALES_FORECASTER;
        module_state.forecast_type = 2;
        module_state.mode_word = MODE_NEW;
        module_state.pointer_style = POINTER_STYLE_ARROW;
    }

    int run(const std::string& text, int rows_filled = 0) {
        script(text.c_str());
        const int result = pick_product(rows_filled);
        EXPECT_TRUE(script_used_up()) << "input left over";
        return result;
    }

    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        for (const std::string& line : lines_starting("text ")) {
            // text FONT X Y COLOUR "STRING"
            std::istringstream in(line);
            std::string word, font;
            Drawn d{};
            in >> word >> font >> d.x >> d.y >> d.colour;
            const size_t quote = line.find('"');
            if (quote == std::string::npos) continue;
            d.text = line.substr(quote + 1, line.size() - quote - 2);
            out.push_back(d);
        }
        return out;
    }
    // The list rows drawn, in order: the text of each string at a row place.
    std::vector<std::string> rows_drawn() const {
        std::vector<std::string> out;
        for (const Drawn& d : drawn())
            if ((d.x == 85 || d.x == 350) && d.y >= 111 && d.y <= 230 && (d.y - 111) % 17 == 0 && d.colour == 5)
                out.push_back(d.text);
        return out;
    }
    std::string drawn_at(int x, int y) const {
        std::string found;
        for (const Drawn& d : drawn())
            if (d.x == x && d.y == y) found = d.text;
        return found;
    }
    int count_lines(const std::string& line) const {
        int n = 0;
        for (const std::string& l : new_lines()) n += l == line;
        return n;
    }
    bool slots_blank() const {
        for (const ListSlot& slot : module_state.list_slot_table)
            for (char c : std::string(reinterpret_cast<const char*>(&slot), sizeof slot))
                if (c != '\0') return false;
        return true;
    }
};

// Page turning over lists of several lengths: what each page shows and what
// a letter then picks.
TEST_F(Picker, PagesOfSixteenTurnWithF4AndF6) {
    struct Case {
        int count;
        const char* keys;    // ends with the letter that picks
        int picked;          // product number picked
        int rows_on_page;    // rows of the page the pick came from
        int rows_total;      // rows drawn over every page shown
    };
    const Case cases[] = {
        {1, "key a\n", 0, 1, 1},
        {16, "key F6\nkey p\n", 15, 16, 16},                             // one page: F6 does nothing
        {17, "key F4\nkey F6\nkey a\n", 16, 1, 17},                      // F4 on the first page does nothing
        {40, "key F6\nkey F6\nkey F6\nkey F4\nkey h\n", 23, 16, 56},  // nor F6 on the last
        {40, "key F6\nkey F6\nkey h\n", 39, 8, 40},
    };
    for (const Case& c : cases) {
        fresh();
        write_products(c.count);
        EXPECT_EQ(run(c.keys), 0) << c.count;
        EXPECT_EQ(module_state.mode_word, MODE_NEW) << c.count;
        EXPECT_EQ(module_state.last_key, TAPBOX_KEY_F2) << c.count;
        EXPECT_STREQ(picker_state.picked_model, model_of(c.picked).c_str()) << c.count << " " << c.keys;
        EXPECT_STREQ(picker_state.picked_text, description_of(c.picked).c_str()) << c.count;
        EXPECT_EQ(picker_state.product.list_price, std::to_string(10 + c.picked) + ".50") << c.count;
        EXPECT_EQ(summary_calls, std::vector<int>{0}) << c.count;
        // The last rows drawn are those of the page the pick came from, in
        // key order, and nothing of another page follows them.
        const std::vector<std::string> rows = rows_drawn();
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.rows_total)) << c.count << " " << c.keys;
        const int first_of_page = c.picked / 16 * 16;
        for (int i = 0; i < c.rows_on_page; ++i) {
            const size_t at = rows.size() - static_cast<size_t>(c.rows_on_page) + static_cast<size_t>(i);
            EXPECT_EQ(rows[at], description_of(first_of_page + i)) << c.count << " row " << i;
        }
        // Slots past the page's rows are blank.
        for (int slot = c.rows_on_page; slot < 16; ++slot)
            EXPECT_EQ(module_state.list_slot_table[slot].key_text[0], '\0') << c.count << " slot " << slot;
        EXPECT_EQ(count_lines("message 313"), 0);
    }
}

TEST_F(Picker, RowsStandInTwoColumnsLetteredAcross) {
    write_products(3);
    EXPECT_EQ(run("key c\n"), 0);
    EXPECT_EQ(drawn_at(85, 111), "Product 00");
    EXPECT_EQ(drawn_at(350, 111), "Product 01");
    EXPECT_EQ(drawn_at(85, 128), "Product 02");
    EXPECT_EQ(module_state.slot_index, 2);
    EXPECT_STREQ(module_state.list_slot_table[1].display_text, "M001");
    EXPECT_STREQ(module_state.list_slot_table[1].key_text, "Product 01");
}

// The same pick by lower- and upper-case letter and by clicks on either
// column; an empty row (by letter or click) gives message 313 and no pick.
TEST_F(Picker, PicksByLetterCaseAndClick) {
    struct Case {
        std::string input;
        int picked;
        int refusals;
    };
    const Case cases[] = {
        {"key f\n", 5, 0},
        {"key F\n", 5, 0},
        {click_row('f'), 5, 0},
        {click_row('a'), 0, 0},
        {click_row('i'), 8, 0},
        {"key m\nkey Enter\nkey i\n", 8, 1},               // m: no product there
        {click_row('p') + "snap one\nkey Space\n" + click_row('b'), 1, 1},
    };
    for (const Case& c : cases) {
        fresh();
        write_products(9);
        EXPECT_EQ(run(c.input), 0) << c.input;
        EXPECT_STREQ(picker_state.picked_model, model_of(c.picked).c_str()) << c.input;
        EXPECT_EQ(module_state.slot_index, c.picked) << c.input;
        EXPECT_EQ(count_lines("message 313"), c.refusals) << c.input;
    }
}

TEST_F(Picker, OtherTypedKeysAreRefusedAndFunctionKeysIgnored) {
    write_products(2);
    EXPECT_EQ(run("key 7\nkey Enter\nkey F3\nkey F2\nkey F10\nkey b\n"), 0);
    EXPECT_EQ(count_lines("message 1"), 1);
    EXPECT_EQ(help_calls, 1);  // the list was drawn again after the help
    EXPECT_STREQ(picker_state.picked_model, "M001");
}

// Esc, typed or clicked on its key icon, leaves every slot blank with
// mode 99 and nothing picked.
TEST_F(Picker, EscLeavesWithBlankSlots) {
    for (const std::string& input : {std::string("key Esc\n"), std::string("key F6\nclick 120 315\n")}) {
        fresh();
        module_state.mode_word = MODE_NEW;
        write_products(20);
        std::strcpy(module_state.list_slot_table[3].key_text, "left over");
        EXPECT_EQ(run(input), 0) << input;
        EXPECT_EQ(module_state.mode_word, MODE_LEAVE) << input;
        EXPECT_EQ(module_state.last_key, 0) << input;
        EXPECT_TRUE(slots_blank()) << input;
        EXPECT_TRUE(summary_calls.empty()) << input;
    }
}

// The key-icon switch turns the row off (its key icons no longer answer)
// and the ON key brings it back; the mouse-help icon flips the balloons.
TEST_F(Picker, SwitchIconsTurnTheKeyRowOffAndOn) {
    write_products(3);
    EXPECT_EQ(run("click 540 55\nsnap off\nclick 120 315\nsnap ignored\nclick 590 315\nsnap on\n"
                  "click 590 55\nsnap help\nclick 120 315\n"),
              0);
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);  // the last click: Esc
    EXPECT_EQ(module_state.key_icon_switch, 0);
    EXPECT_EQ(module_state.hover_help_switch, 1);
}

TEST_F(Picker, EmptyListPicksNothing) {
    write_products(0);
    EXPECT_EQ(run("key a\nkey Enter\nkey Esc\n"), 0);
    EXPECT_EQ(count_lines("message 313"), 1);
    EXPECT_TRUE(rows_drawn().empty());
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
}

TEST_F(Picker, SummaryShowsTheProduct) {
    write_products(4);
    EXPECT_EQ(run("key d\n"), 0);
    // Box at y 100: title at 103, the lines from 125 in steps of 25.
    EXPECT_EQ(drawn_at(120, 125), "Model Number:");
    EXPECT_EQ(drawn_at(250, 125), "M003");
    EXPECT_EQ(drawn_at(120, 150), "Description:");
    EXPECT_EQ(drawn_at(250, 150), "Product 03");
    EXPECT_EQ(drawn_at(120, 175), "Product Category:");
    EXPECT_EQ(drawn_at(250, 175), "Software");
    EXPECT_EQ(drawn_at(120, 200), "List Price:");
    EXPECT_EQ(drawn_at(250, 200), "$");
    EXPECT_EQ(drawn_at(265, 200), "13.50");
    bool title = false;
    for (const Drawn& d : drawn()) title = title || (d.text == "Product Information Summary" && d.y == 103);
    EXPECT_TRUE(title);
}

TEST_F(Picker, CategoryListPicksANameAndShowsItAlone) {
    write_products(2);
    write_categories({"Software", "Hardware", "Services"});
    module_state.forecast_type = PICKER_CATEGORY_FORECAST_TYPE;
    EXPECT_EQ(run("key b\n"), 0);
    EXPECT_STREQ(picker_state.picked_text, "Services");  // key order: Hardware, Services, Software
    EXPECT_EQ(picker_state.picked_model[0], '\0');
    EXPECT_EQ(rows_drawn(), (std::vector<std::string>{"Hardware", "Services", "Software"}));
    // Box at y 130: the one line at 155, the name at x 245.
    EXPECT_EQ(drawn_at(120, 155), "Product Category:");
    EXPECT_EQ(drawn_at(245, 155), "Services");
    for (const Drawn& d : drawn()) {
        EXPECT_NE(d.text, "Model Number:");
        EXPECT_NE(d.text, "List Price:");
    }
}

TEST_F(Picker, SummaryPauseOnlyAndEmptyBoxDrawNoText) {
    for (int first : {SUMMARY_PAUSE_ONLY, SUMMARY_EMPTY_BOX}) {
        trace_start = read_file(dialog_trace_path()).size();
        draw_product_information_summary(first);
        EXPECT_TRUE(drawn().empty()) << first;
    }
}

TEST_F(Picker, TitleNamesTheModuleAndTheList) {
    struct Case {
        int module, mode, type;
        const char* title;
    };
    const Case cases[] = {
        {MODULE_SALES_FORECASTER, MODE_NEW, 2, " Sales Forecast Select Product Menu "},
        {MODULE_SALES_FORECASTER, MODE_PRINT, 3, " Print Forecast Select Product Menu "},
        {MODULE_SALES_FORECASTER, MODE_NEW, 4, " Sales Forecast Select Product Category Menu "},
        {MODULE_SALES_CALL_REPORT, MODE_NEW, 0, " Sales Call Report Select Product Menu "},
    };
    for (const Case& c : cases) {
        module_state.module_id = c.module;
        module_state.mode_word = c.mode;
        module_state.forecast_type = c.type;
        trace_start = read_file(dialog_trace_path()).size();
        draw_picker_title();
        bool found = false;
        for (const Drawn& d : drawn()) found = found || (d.text == c.title && d.y == 50 && d.colour == 14);
        EXPECT_TRUE(found) << c.title;
    }
}

// The sales call report picks product after product: each answer of its
// prompt, the take hook's pick numbers, and the result (picks - 1).
TEST_F(Picker, SalesCallReportTakesSeveralProducts) {
    struct Case {
        int rows_filled;
        std::vector<int> answers;
        std::string input;
        int result;
        std::vector<int> taken;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        // Two rows filled: the third product taken ends the picking.
        {2, {}, "key a\nkey b\nkey c\n", 2, {0, 1, 2}, {"Product 00", "Product 01", "Product 02"}},
        {1, {}, "key a\nkey b\nkey F2\n", 1, {0, 1}, {"Product 00", "Product 01"}},
        // 1999 keeps waiting on the same list; 999 draws it again; neither takes.
        {1, {1999, 999}, "key a\nkey b\nkey c\nkey F2\n", 0, {0}, {"Product 02"}},
        // 6999 takes and finishes at once.
        {1, {0, 6999}, "key d\nkey e\n", 1, {0, 1}, {"Product 03", "Product 04"}},
        // F2 before any pick: nothing taken.
        {1, {}, "key F2\n", -1, {}, {}},
        // An answer left from a pick that took nothing does not stand for
        // the next: "any other key" takes.
        {3, {999}, "key a\nkey b\nkey F2\n", 0, {0}, {"Product 01"}},
    };
    for (const Case& c : cases) {
        fresh();
        write_products(6);
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.forecast_type = 0;
        summary_answers = c.answers;
        EXPECT_EQ(run(c.input, c.rows_filled), c.result) << c.input;
        EXPECT_EQ(taken, c.taken) << c.input;
        EXPECT_EQ(taken_texts, c.texts) << c.input;
        EXPECT_NE(module_state.mode_word, MODE_LEAVE) << c.input;
    }
}

TEST_F(Picker, SalesCallReportSummaryGetsTheRowNumber) {
    write_products(3);
    module_state.module_id = MODULE_SALES_CALL_REPORT;
    EXPECT_EQ(run("key a\nkey b\n", 3), 1);
    EXPECT_EQ(summary_calls, (std::vector<int>{3, 4}));
}

TEST_F(Picker, MissingProductFile) {
    EXPECT_EQ(run("key Enter\n"), -1);
    EXPECT_EQ(module_state.mode_word, MODE_NO_PRODUCTS);
    EXPECT_EQ(count_lines("message 364"), 1);
}

// A missing category database ends the pick without a message.
TEST_F(Picker, MissingCategoryFile) {
    write_products(3);
    module_state.forecast_type = PICKER_CATEGORY_FORECAST_TYPE;
    EXPECT_EQ(run(""), -1);
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    for (const std::string& line : new_lines()) EXPECT_NE(line.rfind("message", 0), 0u) << line;
    EXPECT_TRUE(rows_drawn().empty());
}

// A product database that cannot be read shows its opening status box;
// every handle is given back (ten databases open afterwards).
TEST_F(Picker, DamagedProductFileShowsItsStatus) {
    write_products(3);
    write_file(PRODUCT_FILE, "not a record file at all, only text");
    EXPECT_EQ(run("key Enter\n"), -1);
    EXPECT_EQ(count_lines("db status 80"), 1);
    std::vector<Database*> open;
    unlink("PRODUCT.TDB");
    unlink("PRODUCT.TDX");
    write_products(0);
    for (int i = 0; i < 10; ++i) {
        Database* db = db_open(PRODUCT_FILE, "r", PRODUCT_FIELD_COUNT, PRODUCT_FIELDS);
        EXPECT_NE(db, nullptr) << i;
        open.push_back(db);
    }
    for (Database* db : open)
        if (db != nullptr) db_close(db);
}

// The loading notice shown before the picker is taken down first, so a
// later box cannot put its stale area back over the list.
TEST_F(Picker, LoadingNoticeIsTakenDown) {
    write_products(2);
    script("");
    show_message(MSG_LOADING_PRODUCT);
    EXPECT_NE(message_box_state.progress_up, 0);
    EXPECT_EQ(run("key a\n"), 0);
    EXPECT_EQ(message_box_state.progress_up, 0);
}

}  // namespace
