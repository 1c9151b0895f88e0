// The programs' own balloons shown in the real programs: with mouse help on,
// the pointer held over a forecast grid box and a forecast screen key in
// TAVRO5.EXE and TAVRO6.EXE, and over an amount box of the expense form in
// TAVRO8.EXE, opens the balloon with its texts, read from the trace.
#include <string>
#include <vector>

#include "database.h"
#include "program_harness.h"

namespace {

class BalloonProgramTest : public ProgramHarness {
protected:
    // An empty category database and a product database with one product,
    // so that the product forecaster's picker has something to pick.
    void put_one_product() {
        const FieldDescriptor product_key[1] = {{0, 11, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODUCT.TDX"}};
        const FieldDescriptor category_key[1] = {{0, 31, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODCAT.TDX"}};
        char old_dir[4096];
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(data.c_str()), 0);
        EXPECT_EQ(db_create("PRODUCT.TDB", 85, 1, product_key), 0);
        EXPECT_EQ(db_create("PRODCAT.TDB", 31, 1, category_key), 0);
        Database* db = db_open("PRODUCT.TDB", "r+", 1, product_key);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        std::string record(85, '\0');
        record.replace(0, 3, "W10");
        record.replace(11, 6, "Widget");
        record.replace(42, 5, "Tools");
        record.replace(73, 5, "12.50");
        EXPECT_EQ(db_insert(db, record.data()), 0);
        EXPECT_EQ(db_close(db), 0);
        ASSERT_EQ(chdir(old_dir), 0);
    }
};

// The pointer goes to (x, y) and stays there while the program polls (a
// snapshot is taken only after 12 polls without a new event).
std::string hover(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nsnap hover\n";
}

struct Case {
    const char* what;
    std::vector<std::string> texts;  // drawn in the trace, in this order
};

void expect_texts_in_order(const std::string& trace, const Case& c) {
    size_t at = 0;
    for (const std::string& text : c.texts) {
        const size_t found = trace.find("\"" + text + "\"", at);
        ASSERT_NE(found, std::string::npos) << c.what << ": " << text << "\n" << trace.substr(at);
        at = found;
    }
}

TEST_F(BalloonProgramTest, SalesForecasterShowsItsGridAndKeyBalloons) {
    // A new account forecast, mouse help on (slot 5): the first month box,
    // then the Esc key of the Tapbox row, then Esc.
    const Row row = {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"};
    const ProgramResult r = run_in_data(TAVRO5_PATH, row, hover(60, 140) + hover(60, 305) + "key Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_texts_in_order(r.trace, {"month box and Esc key",
                                    {"Enter or Edit", "January 1995", "Account Sales", "Forecast in Box", "Esc ",
                                     "Key or Point", "Esc ", "Forcaster ", "Main Menu"}});
}

TEST_F(BalloonProgramTest, ProductForecasterShowsItsGridAndKeyBalloons) {
    put_one_product();
    // A new product forecast: the product picked (A), then the hovers.
    const Row row = {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"};
    const ProgramResult r = run_in_data(TAVRO6_PATH, row, "key A\n" + hover(60, 140) + hover(400, 305) + "key Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_texts_in_order(r.trace, {"month box and F7 key",
                                    {"Enter or Edit", "January 1995", "Product Sales", "F7", "Weekly", " Forecast",
                                     "Entry Window"}});
}

TEST_F(BalloonProgramTest, ExpenseFormShowsItsBoxBalloons) {
    // Today's report, mouse help on (slot 3): the first amount box of the
    // left column, then the first of the right column.
    const Row row = {TAVRO8_PATH, "TAVRO8.EXE", "0", "20", "1", "0", "2"};
    const ProgramResult r = run_in_data(TAVRO8_PATH, row, hover(200, 115) + hover(500, 115) + "key Esc\n");
    EXPECT_EQ(r.run.status, 0) << r.run.output;
    expect_texts_in_order(r.trace, {"amount boxes",
                                    {"Enter ", "Expense Report", "Air/Train ", "Amount ", "in Box",
                                     "Enter ", "Expense Report", "Breakfast ", "Amount ", "in Box"}});
}

}  // namespace
