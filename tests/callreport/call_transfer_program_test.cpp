// The contact and product transfers of the call report form, TAVRO7.EXE run
// headless end to end: the customer's contacts from CUSTOMER.TDB marked on
// the transfer screen and copied into the participant rows from the
// current one on, the products taken in the product picker copied into the
// product rows, the refusals of the icons, a missing customer database,
// the transfer screen's balloons; and from edition 200 on no icons at all.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "call_report_program_fixture.h"
#include "edition.h"

namespace {

using namespace call_report_test;

constexpr bool TRANSFERS = EDITION < 200;
constexpr size_t CUSTOMER_SIZE = 892;
constexpr size_t CONTACTS = 268, TITLES = 424, PHONES = 580, ENTRY = 26;
constexpr size_t NAMES_AT = 88, TITLES_AT = 212, PRODUCTS_AT = 336, CALL_ENTRY = 31;

// Clicks on page 1: the two transfer icons and the field boxes, each
// answered before the next event (a snapshot waits for the screen to
// settle).
const std::string CONTACTS_ICON = "click 60 160\nsnap click\n";
const std::string PRODUCTS_ICON = "click 60 195\nsnap click\n";
std::string participant_box(int n) {
    return "click 250 " + std::to_string(135 + 22 * (n - 1)) + "\nsnap click\n";
}
std::string product_box(int n) {
    return "click " + std::string(n % 2 == 1 ? "250" : "480") + " " + (n <= 2 ? "222" : "244") + "\nsnap click\n";
}

std::string backspaces(int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += "key Backspace\n";
    return out;
}

struct Contact {
    std::string name, title, phone;
};

std::string customer_bytes(const std::string& name, const std::vector<Contact>& contacts) {
    std::string r(CUSTOMER_SIZE, '\0');
    r.replace(0, name.size(), name);
    for (size_t i = 0; i < contacts.size(); i++) {
        r.replace(CONTACTS + ENTRY * i, contacts[i].name.size(), contacts[i].name);
        r.replace(TITLES + ENTRY * i, contacts[i].title.size(), contacts[i].title);
        r.replace(PHONES + ENTRY * i, contacts[i].phone.size(), contacts[i].phone);
    }
    return r;
}

std::string product_bytes(const std::string& model, const std::string& description) {
    std::string r(85, '\0');
    r.replace(0, model.size(), model);
    r.replace(11, description.size(), description);
    r.replace(42, 5, "Tools");
    r.replace(73, 5, "12.50");
    return r;
}

std::string entry(const std::string& record, size_t offset) {
    const std::string e = record.substr(offset, CALL_ENTRY);
    return e.substr(0, e.find('\0'));
}

class CallTransferProgramTest : public CallReportProgramTest {
protected:
    void SetUp() override {
        CallReportProgramTest::SetUp();
        if (!TRANSFERS) return;
        // The customer of the launch row, its neighbours in key order, and
        // a contact without a name (contact 5).
        insert_records("CUSTOMER.TDB", CUSTOMER_SIZE, 66,
                       {customer_bytes("ACME", {{"Wrong Person", "Not Acme Supply", "0"}}),
                        customer_bytes("ACME SUPPLY", {{"Ann Lee", "Buyer", "555-0101"},
                                                       {"Bob Ray", "Engineer", "555-0102"},
                                                       {"Cy Dunn", "Manager", "555-0103"},
                                                       {"Dee Fox", "Director", "555-0104"},
                                                       {"", "", ""},
                                                       {"Eve Hart", "Clerk", "555-0106"}}),
                        customer_bytes("ACME SUPPLY CO", {{"Other Co", "Other", "1"}})});
        insert_records("PRODUCT.TDB", 85, 11,
                       {product_bytes("A100", "Anvil"), product_bytes("B200", "Bench Vise"),
                        product_bytes("C300", "Chisel Set")});
    }

    // The one stored report after a new report's run.
    std::string run_new(const std::string& script, const Row& row = launch("15")) {
        std::remove((data + "/SCALLREP.TDB").c_str());
        std::remove((data + "/SCALLREP.TDX").c_str());
        const ProgramResult result = run(row, PICK_MARCH_15 + script + "key F2\n");
        last = result;
        expect_handed_back(result);
        const std::vector<std::string> reports = stored();
        if (reports.size() != 1u) {
            ADD_FAILURE() << "reports stored: " << reports.size() << "\n" << result.trace;
            return std::string(RECORD_SIZE, '\0');
        }
        return reports[0];
    }

    std::vector<std::string> participants(const std::string& record) {
        std::vector<std::string> out;
        for (size_t i = 0; i < 4; i++) out.push_back(entry(record, NAMES_AT + CALL_ENTRY * i));
        return out;
    }
    std::vector<std::string> titles(const std::string& record) {
        std::vector<std::string> out;
        for (size_t i = 0; i < 4; i++) out.push_back(entry(record, TITLES_AT + CALL_ENTRY * i));
        return out;
    }
    std::vector<std::string> products(const std::string& record) {
        std::vector<std::string> out;
        for (size_t i = 0; i < 4; i++) out.push_back(entry(record, PRODUCTS_AT + CALL_ENTRY * i));
        return out;
    }

    ProgramResult last;
};

#define SKIP_WITHOUT_TRANSFERS() \
    if (!TRANSFERS) GTEST_SKIP() << "edition " << EDITION << " has no transfers"

TEST_F(CallTransferProgramTest, MarkedContactsFillTheParticipantRowsFromTheCurrentOne) {
    SKIP_WITHOUT_TRANSFERS();
    // From participant 1: contacts 2 and 4 (in contact order), a name typed
    // into row 5 afterwards lands on participant 3: the row moved on 2 rows
    // for each contact.
    std::string r = run_new(CONTACTS_ICON + "key 4\nkey 2\nkey F2\ntext Pat\nkey Enter\n");
    EXPECT_EQ(participants(r), (std::vector<std::string>{"Bob Ray", "Dee Fox", "Pat", ""}));
    EXPECT_EQ(titles(r), (std::vector<std::string>{"Engineer", "Director", "", ""}));
    EXPECT_TRUE(has(last.trace, "contact transfer customer ACME SUPPLY found\n")) << last.trace;

    // Started on participant 3 (row 5) with three marked: participants 3
    // and 4 are filled, the third contact is dropped, 1 and 2 keep theirs.
    r = run_new("text P1\nkey Enter\nkey Enter\ntext P2\nkey Enter\nkey Enter\n" + CONTACTS_ICON +
                "key 1\nkey 2\nkey 3\nkey F2\n");
    EXPECT_EQ(participants(r), (std::vector<std::string>{"P1", "P2", "Ann Lee", "Bob Ray"}));
    EXPECT_EQ(titles(r), (std::vector<std::string>{"", "", "Buyer", "Engineer"}));

    // A title row counts as its participant: started on title 2 (row 4).
    r = run_new(participant_box(2) + "key Tab\n" + CONTACTS_ICON + "key 3\nkey F2\n");
    EXPECT_EQ(participants(r), (std::vector<std::string>{"", "Cy Dunn", "", ""}));
}

TEST_F(CallTransferProgramTest, MarksAreToggledClickedAndLimitedToFour) {
    SKIP_WITHOUT_TRANSFERS();
    // Contact 5 has no name and cannot be marked; a click on a name box
    // marks, a right click or the key again unmarks; a fifth mark is
    // refused while a mark can still be taken back.
    const std::string r = run_new(CONTACTS_ICON +
                                  "key 5\n"
                                  "click 200 110\nsnap click\n"    // contact 1 marked
                                  "rclick 200 110\nsnap click\n"   // and unmarked
                                  "key 2\nkey 2\n"     // contact 2 marked and unmarked
                                  "click 150 309\nsnap click\n"    // the small key 3
                                  "key 4\nkey 6\nkey 1\n"
                                  "key 2\n"            // a fifth: refused
                                  "key 4\nkey 2\n"     // 4 unmarked, then 2 can be marked
                                  "key F2\n");
    EXPECT_EQ(participants(r), (std::vector<std::string>{"Ann Lee", "Bob Ray", "Cy Dunn", "Eve Hart"}));
    EXPECT_EQ(titles(r), (std::vector<std::string>{"Buyer", "Engineer", "Manager", "Clerk"}));
    EXPECT_EQ(lines_with(last.trace, "contact transfer mark"),
              (std::vector<std::string>{"contact transfer mark 1", "contact transfer mark 2", "contact transfer mark 3",
                                        "contact transfer mark 4", "contact transfer mark 6",
                                        "contact transfer mark 1", "contact transfer mark 2"}));
    // A plain key that means nothing there is illegal input.
    run_new(CONTACTS_ICON + "key x\nkey Enter\nkey Esc\n");
    EXPECT_TRUE(has(last.trace, "message 1\n")) << last.trace;
}

TEST_F(CallTransferProgramTest, ASecondTransferBringsBackNothingOfTheFirst) {
    SKIP_WITHOUT_TRANSFERS();
    // Three contacts, participant 2 typed over, then one contact from
    // participant 1: only participant 1 changes.
    const std::string r = run_new(CONTACTS_ICON + "key 1\nkey 2\nkey 3\nkey F2\n" + participant_box(2) +
                                  "key End\n" + backspaces(7) + "text Zed\nkey Enter\n" + participant_box(1) + CONTACTS_ICON +
                                  "key 4\nkey F2\n");
    EXPECT_EQ(participants(r), (std::vector<std::string>{"Dee Fox", "Zed", "Cy Dunn", ""}));
    EXPECT_EQ(titles(r), (std::vector<std::string>{"Director", "Engineer", "Manager", ""}));
    // A second transfer left with F2 and nothing marked copies nothing.
    const std::string none = run_new(CONTACTS_ICON + "key 1\nkey F2\n" + participant_box(1) + CONTACTS_ICON + "key F2\n");
    EXPECT_EQ(participants(none), (std::vector<std::string>{"Ann Lee", "", "", ""}));
}

TEST_F(CallTransferProgramTest, EscOnTheTransferScreenChangesNothing) {
    SKIP_WITHOUT_TRANSFERS();
    const std::string r =
        run_new("text Pat\nkey Enter\ntext Boss\nkey Enter\n" + participant_box(1) + CONTACTS_ICON + "key 1\nkey 2\nkey Esc\n");
    EXPECT_EQ(participants(r), (std::vector<std::string>{"Pat", "", "", ""}));
    EXPECT_EQ(titles(r), (std::vector<std::string>{"Boss", "", "", ""}));
    // The click on the Tapbox row's Esc key does the same.
    const std::string clicked = run_new(CONTACTS_ICON + "key 1\nclick 270 315\nsnap click\n");
    EXPECT_EQ(participants(clicked), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(CallTransferProgramTest, NoContactsOfAnotherCustomerWhenTheNameIsNotOnFile) {
    SKIP_WITHOUT_TRANSFERS();
    // "ACME S" is not on file; the next name in key order is ACME SUPPLY,
    // whose contacts are not offered.
    const std::string r = run_new(CONTACTS_ICON + "key 1\nkey F2\n", launch("15", "ACME" + UNIT_SEPARATOR + "S"));
    EXPECT_EQ(participants(r), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_TRUE(has(last.trace, "contact transfer customer ACME S not on file\n")) << last.trace;
    EXPECT_FALSE(has(last.trace, "\"Ann Lee\"")) << last.trace;
    EXPECT_FALSE(has(last.trace, "\"Other Co\""));
    EXPECT_TRUE(lines_with(last.trace, "contact transfer mark").empty());
}

TEST_F(CallTransferProgramTest, MissingCustomerDatabaseShowsItsStatusAndTheFormGoesOn) {
    SKIP_WITHOUT_TRANSFERS();
    std::remove((data + "/CUSTOMER.TDB").c_str());
    std::remove((data + "/CUSTOMER.TDX").c_str());
    const std::string r = run_new(CONTACTS_ICON + "key Enter\ntext Pat\nkey Enter\n");
    EXPECT_TRUE(has(last.trace, "db status 1\n")) << last.trace;
    EXPECT_EQ(participants(r), (std::vector<std::string>{"Pat", "", "", ""}));
    EXPECT_NE(access((data + "/CUSTOMER.TDB").c_str(), F_OK), 0) << "read only: never created";
}

TEST_F(CallTransferProgramTest, PickedProductsFillTheProductRowsFromTheCurrentOne) {
    SKIP_WITHOUT_TRANSFERS();
    // From product 1: the first pick taken with any other key, the second
    // with F2, which also ends the picking.
    std::string r = run_new(product_box(1) + PRODUCTS_ICON + "key a\nkey Space\nkey c\nkey F2\n");
    EXPECT_EQ(products(r), (std::vector<std::string>{"Anvil", "Chisel Set", "", ""}));
    EXPECT_TRUE(has(last.trace, "\"Product \\\"1\\\" Information Summary\"")) << last.trace;
    EXPECT_TRUE(has(last.trace, "\"Product \\\"2\\\" Information Summary\""));

    // Started on product 3 with a third pick to come: products 3 and 4 are
    // filled and the picker finishes; product 1 keeps its text.
    r = run_new(product_box(1) + "text Old\nkey Enter\n" + product_box(3) + PRODUCTS_ICON +
                "key b\nkey Space\nkey a\nkey Space\n");
    EXPECT_EQ(products(r), (std::vector<std::string>{"Old", "", "Bench Vise", "Anvil"}));

    // Esc in the question takes nothing; Esc in the list copies nothing.
    r = run_new(product_box(2) + PRODUCTS_ICON + "key a\nkey Esc\nkey Esc\n");
    EXPECT_EQ(products(r), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(CallTransferProgramTest, SwitchesTurnedInThePickerShowOnTheForm) {
    SKIP_WITHOUT_TRANSFERS();
    // The picker's key-icon switch and mouse-help switch hold for the whole
    // program (the first is saved in the parameters): once the picker is
    // left, the form's rows and icons show them as they now stand, not as
    // the screen saved before the transfer had them.
    struct Case {
        std::string in_picker, drawn;
    };
    for (const Case& c : {Case{"click 540 55\nsnap click\n", "text BIT5X7 604 314 15 \"ON\"\n"},     // row off
                          Case{"click 595 320\nsnap click\n", "text BIT5X8 176 291 13 \"Save & Exit\"\n"},  // row on again
                          Case{"click 595 55\nsnap click\n", "text BIT5X7 603 60 5 \"OFF\"\n"}}) {  // mouse help off
        // Mouse help is turned on again on the form, as the hand-back expects it.
        const std::string help_on = has(c.drawn, "603 60") ? "click 600 55\nsnap click\n" : "";
        run_new(product_box(1) + PRODUCTS_ICON + c.in_picker + "key Esc\n" + help_on + "text Pat\nkey Enter\n");
        const size_t back = last.trace.find("product transfer copied");
        ASSERT_NE(back, std::string::npos) << c.in_picker << last.trace;
        EXPECT_TRUE(has(last.trace.substr(back), c.drawn)) << c.in_picker << last.trace.substr(back);
    }
}

TEST_F(CallTransferProgramTest, TheIconsRefuseRowsThatTakeNoSuchTransfer) {
    SKIP_WITHOUT_TRANSFERS();
    struct Case {
        std::string to_row, icon, message;
    };
    for (const Case& c : {Case{"", PRODUCTS_ICON, "message 316\n"}, Case{participant_box(4), PRODUCTS_ICON, "message 316\n"},
                          Case{product_box(1), CONTACTS_ICON, "message 315\n"},
                          Case{"click 300 268\nsnap click\n", CONTACTS_ICON, "message 315\n"},
                          Case{"click 300 268\nsnap click\n", PRODUCTS_ICON, "message 316\n"}}) {
        const std::string r = run_new(c.to_row + c.icon + "key Enter\ntext Pat\nkey Enter\n");
        EXPECT_TRUE(has(last.trace, c.message)) << c.to_row << c.icon;
        EXPECT_TRUE(lines_with(last.trace, "call transfer").empty()) << c.to_row << c.icon;
        EXPECT_TRUE(has(r, "Pat")) << "the form goes on";
    }
    // Without PRODUCT.TDB the product icon says that no products are on file.
    std::remove((data + "/PRODUCT.TDB").c_str());
    run_new(product_box(1) + PRODUCTS_ICON + "key Enter\n");
    EXPECT_TRUE(has(last.trace, "message 364\n")) << last.trace;
}

TEST_F(CallTransferProgramTest, TheTransferScreenShowsItsBalloons) {
    SKIP_WITHOUT_TRANSFERS();
    // Over contact 1's name box, contact 5's (no name: no balloon), the
    // small key 6 and the Exit key.
    run_new(CONTACTS_ICON + "move 200 110\nsnap hover\nmove 500 231\nsnap hover\nmove 150 328\nsnap hover\nmove 270 310\nsnap hover\nkey Esc\n");
    const std::string& t = last.trace;
    EXPECT_TRUE(has(t, "text BIT5X7 ")) << t;
    EXPECT_TRUE(has(t, "4 \"Name \"\n"));
    EXPECT_TRUE(has(t, "4 \"1\"\n")) << t;
    EXPECT_TRUE(has(t, "4 \"6\"\n")) << t;
    EXPECT_FALSE(has(t, "4 \"5\"\n")) << "contact 5 has no name";
    EXPECT_TRUE(has(t, "9 \"Left \"\n"));
    EXPECT_TRUE(has(t, "9 \"Right \"\n"));
    EXPECT_TRUE(has(t, "\"Deselect \""));
    EXPECT_TRUE(has(t, "\"Transfer Utility\"")) << "the Exit key's balloon";
}

TEST_F(CallTransferProgramTest, TheIconsShowOnlyWhereTheEditionHasTransfers) {
    // Where the icons are not shown their places take no click.
    const std::string clicks = TRANSFERS ? "" : CONTACTS_ICON + PRODUCTS_ICON;
    const ProgramResult result = run(launch("15"), PICK_MARCH_15 + clicks + "text Pat\nkey F2\n");
    expect_handed_back(result);
    EXPECT_EQ(has(result.trace, "\"CONTACTS\""), TRANSFERS) << result.trace;
    EXPECT_EQ(has(result.trace, "\"PRODUCTS\""), TRANSFERS);
    if (!TRANSFERS) {
        EXPECT_TRUE(lines_with(result.trace, "call transfer").empty());
        EXPECT_FALSE(has(result.trace, "message 316\n"));
        const std::vector<std::string> reports = stored();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(entry(reports[0], NAMES_AT), "Pat");
    }
}

}  // namespace
