// The phone dialer on the headless screen with the virtual clock: the phone
// list (pages, picks by key and click, Esc, an empty entry, a missing
// PHONE.TDB), the dial screen's values, the action window (no number, the
// mouse-help switch, the area-code prompt saving TAVPARAM.TDB), and the
// modem dialogue on a pseudo-terminal played by a child process: the exact
// bytes sent for each area-code case, a silent modem, a wrong answer, a key
// that stops the dialling, a port that cannot be opened; and F5 from a
// field, which gives the field its context and its screen back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../shell/dialog_test_support.h"
#include "clock.h"
#include "database.h"
#include "dialog_frames.h"
#include "text.h"
#include "field_editor.h"
#include "parameters.h"
#include "phone_dialer.h"
#include "field_mouse.h"
#include "icon_rows.h"
#include "list_scroll_bars.h"
#include "saved_screens.h"
#include "fake_modem.h"

// The help viewer, recorded with the help number it was opened on.
namespace {
std::vector<std::string> help_opened;
int select_hook_calls = 0;
}  // namespace

// Defined outside the unnamed namespace so that the dialer's calls link to it. It opens nothing
// and reads no key, so a script needs no key to close the help after F10.
void show_help_screens() { help_opened.push_back(module_state.help_screen_number); }

// F5 in a field opens the dialer, as in every program.
void dialer_popup_hook() { run_dialer_popup(); }
void tickler_popup_hook() {}
void calendar_popup_hook() {}
void icon_row_captions_hook() {}

int phone_select_hook(int, int) {
    ++select_hook_calls;
    return 0;
}

namespace {

const std::string INIT_BYTES = "\rAT E1 L3 M0 S6=7 S7=60 S11=115 V1 Q0 S0=0\r";
// The dialogue polls the input at every check and at each tick of its
// waits: a key after this many polls comes in the middle of the 260-tick
// wait for the handset after 1-555-1234 went out (the dial command goes out
// between about 270 and 310).
constexpr int MOVES_TO_PICK_UP = 450;

// Pointer moves: input polls that pass with nothing typed, so that a key
// after them comes once the dialogue has got that far.
std::string moves(int n) {
    std::string lines;
    for (int i = 0; i < n; i++) lines += "move " + std::to_string(300 + i % 2) + " 200\n";
    return lines;
}

// Holds pointers only, so the texts must live until make_phone_list has copied them into records.
struct Person {
    const char* name;
    const char* title;
    const char* company;
    const char* phone;
    const char* fax;
};

class DialerTest : public DialogTest {
protected:
    FakeModem modem;

    void SetUp() override {
        DialogTest::SetUp();
        help_opened.clear();
        select_hook_calls = 0;
        reset_phone_dialer_state();
        setenv("TAVRO_XMS_KB", "1024", 1);
        module_state.module_id = MODULE_CALENDAR;
        module_state.mode_word = MODE_EDIT;
        module_state.field_code = FIELD_CALENDAR_STORED;
        std::memcpy(module_state.area_code, "212", 4);
        make_parameters("212");
    }
    void TearDown() override {
        modem.stop();
        unsetenv("TAVRO_COM1");
        memstore_stop();
        diskstore_stop();
        DialogTest::TearDown();
    }

    // Clears the whole field first and copies at most size - 1 characters, so the text is always
    // terminated, a longer one is cut, and no stray bytes follow it in the record.
    static void copy_field(char* dest, size_t size, const char* text) {
        std::memset(dest, 0, size);
        std::strncpy(dest, text, size - 1);
    }

    // Creates PHONE.TDB and inserts one record per person under a write lock. A failed ASSERT here
    // leaves only this helper; the test itself goes on.
    static void make_phone_list(const std::vector<Person>& people) {
        ASSERT_EQ(db_create(PHONE_FILE, sizeof(PhoneRecord), PHONE_FIELD_COUNT, PHONE_FIELDS), 0);
        Database* db = db_open(PHONE_FILE, "r+", PHONE_FIELD_COUNT, PHONE_FIELDS);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        for (const Person& p : people) {
            PhoneRecord r{};
            copy_field(r.name, sizeof r.name, p.name);
            copy_field(r.title, sizeof r.title, p.title);
            copy_field(r.company, sizeof r.company, p.company);
            copy_field(r.phone, sizeof r.phone, p.phone);
            copy_field(r.fax, sizeof r.fax, p.fax);
            ASSERT_EQ(db_insert(db, &r), 0) << p.name;
        }
        ASSERT_EQ(db_close(db), 0);
    }

    static void make_parameters(const char* area) {
        // SetUp has already made this file once when a test asks for another code. The index goes
        // too, so that the new record file never meets an old index.
        unlink(PARAMETERS_FILE);
        unlink(PARAMETERS_INDEX_FILE);
        ASSERT_EQ(db_create(PARAMETERS_FILE, PARAMETER_RECORD_SIZE, PARAMETER_FIELD_COUNT, PARAMETER_FIELDS), 0);
        Database* db = db_open(PARAMETERS_FILE, "r+", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
        ASSERT_NE(db, nullptr);
        ASSERT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        uint8_t record[PARAMETER_RECORD_SIZE] = {'2', 0};
        // Only the three digits are copied. Byte 9 stays zero from the initialiser and ends the
        // text, and stored_area_code reads it back as the fourth character.
        std::memcpy(record + 6, area, 3);
        record[10] = 1;
        record[14] = '3';
        record[15] = '0';
        ASSERT_EQ(db_insert(db, record), 0);
        ASSERT_EQ(db_close(db), 0);
    }

    // Reads the code from the file and not from module_state, so it shows what was really saved.
    // The result is four characters long with its terminator, which is why the tests compare with
    // std::string("718\0", 4). A failure comes back as a readable text instead of a code.
    static std::string stored_area_code() {
        Database* db = db_open(PARAMETERS_FILE, "r", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
        if (db == nullptr) return "no file";
        uint8_t record[PARAMETER_RECORD_SIZE] = {};
        std::string code = "no record";
        if (db_lock(db, DB_LOCK_READ_WAIT) == 0 && db_find(db, 0, PARAMETER_KEY) == 1 &&
            db_read_record(db, record) == 0)
            code.assign(reinterpret_cast<const char*>(record + 6), 4);
        db_close(db);
        return code;
    }

    // Runs the pop-up over the script, which must be used up at its end.
    void run_popup(const std::string& keys) {
        // A script that is not used up means the pop-up ended sooner than the test expected, so
        // each script also states how many keys the dialer takes.
        script(keys.c_str());
        run_dialer_popup();
        EXPECT_TRUE(script_used_up()) << keys;
    }

    bool drawn(const std::string& text) const {
        const std::string quoted = "\"" + text + "\"";
        for (const std::string& t : texts_drawn())
            if (t.size() >= quoted.size() && t.compare(t.size() - quoted.size(), quoted.size(), quoted) == 0)
                return true;
        return false;
    }
    // The letters of the name rows whose balloons were drawn, in order
    // (each balloon names its row's letter after "Name '").
    std::string row_balloon_letters() const {
        std::string letters;
        const std::vector<std::string> texts = texts_drawn();
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            const std::string tail = "\"or on the Name '\"";
            if (texts[i].size() < tail.size() || texts[i].compare(texts[i].size() - tail.size(), tail.size(), tail) != 0)
                continue;
            const std::string& next = texts[i + 1];
            if (next.size() >= 3 && next[next.size() - 1] == '"') letters += next[next.size() - 2];
        }
        return letters;
    }
    // Every text of the dialogue's two lines (y 295 and 316, from x 185)
    // ends before the Help key at x 403.
    void expect_status_lines_fit() const {
        int seen = 0;
        for (const std::string& line : lines_starting("text HLV1")) {
            char font[8] = "";
            int x = 0, y = 0, colour = 0, used = 0;
            if (std::sscanf(line.c_str(), "text %7s %d %d %d %n", font, &x, &y, &colour, &used) != 4) continue;
            if ((y != 295 && y != 316) || x < 185) continue;
            std::string text = line.substr(static_cast<size_t>(used));
            if (text.size() < 2 || text.front() != '"' || text.back() != '"') continue;
            text = text.substr(1, text.size() - 2);
            use_box_font(std::string(font) == "HLV13" ? FONT_HLV13 : FONT_HLV16, TEXT_FACE_PLAIN, 1);
            EXPECT_LE(x + text_width(text.c_str()), 402) << line;
            seen++;
        }
        EXPECT_GT(seen, 0);
    }
    int traced(const std::string& line) const {
        int n = 0;
        for (const std::string& l : new_lines()) n += l == line;
        return n;
    }
};

// Picked with a, b and c: a number in the parameters' own area, a name of three words stored with
// 1- in front of its number, and a person with a fax but no phone number.
const std::vector<Person> THREE_PEOPLE = {
    {"Adams Mary", "Buyer", "Adams Supply", "212-555-1234", "212-555-9999"},
    {"Baker Tom Lee", "Sales Manager", "Baker & Sons", "1-212-555-7777", ""},
    {"Clark Ann", "Owner", "Clark Co", "", "555-0000"},
};

// Sales list of twenty names: sixteen on the first page, four on the second.
std::vector<Person> twenty_people() {
    // Static because the returned people point into these strings. The vector is filled before the
    // first c_str() is taken, since growing it would move the strings and leave the pointers
    // dangling. Another call empties it and ends the life of the earlier texts. The leading zero
    // keeps Test02 ahead of Test10 in text order.
    static std::vector<std::string> names;
    names.clear();
    for (int i = 1; i <= 20; ++i) names.push_back("Test" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " Name");
    std::vector<Person> people;
    for (const std::string& n : names) people.push_back({n.c_str(), "T", "C", "555-1234", ""});
    return people;
}

// ---- the number as dialled -------------------------------------------------

struct NumberCase {
    const char* stored;
    const char* area;
    const char* dialled;
    int has_number;
};

class DialledNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DialledNumbers, PrefixAndLocalAreaCode) {
    const NumberCase& c = GetParam();
    // Two more than the stored size, for the 1- that may be put in front.
    char shown[PHONE_NUMBER_SIZE + 2];
    int has = -1;
    // The prefix comes first and the local code is then cut out in place: 212-555-1234 becomes
    // 1-212-555-1234 and, with area 212, 1-555-1234. The flag starts at -1 so that a call which
    // never sets it fails the test.
    make_shown_number(c.stored, shown, &has);
    drop_local_area_code(shown, c.area);
    EXPECT_STREQ(shown, c.dialled) << c.stored << " with " << c.area;
    EXPECT_EQ(has, c.has_number);
}

// The literal with the control character is written in two parts because a hex escape takes every
// hex digit after it and would swallow the 34. That number is cut to 1-212-555-12 and keeps its
// area code, although 212 is the local one. A number that starts with a control character counts
// as none.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialledNumbers,
    ::testing::Values(NumberCase{"212-555-1234", "201", "1-212-555-1234", 1},   // long distance: 1- in front
                      NumberCase{"212-555-1234", "212", "1-555-1234", 1},       // the local code taken out
                      NumberCase{"1-212-555-1234", "212", "1-555-1234", 1},     // stored with 1- already
                      NumberCase{"1-212-555-1234", "718", "1-212-555-1234", 1}, // another area
                      NumberCase{"555-1234", "212", "555-1234", 1},             // 8 characters: left alone
                      NumberCase{"5551234567", "212", "1-5551234567", 1},       // 10 digits, no hyphens
                      NumberCase{"1-212-555-1234", "000", "1-212-555-1234", 1}, // no area code set
                      NumberCase{"1-212-555-1234", "2\0\0", "1-212-555-1234", 1}, // a cleaned-up partial code
                      NumberCase{"212-555-12\x01" "34", "212", "1-212-555-12", 1},  // up to the first control
                      NumberCase{"", "212", "", 0},
                      NumberCase{"\x01" "555", "212", "", 0}));

// ---- the modem dialogue ----------------------------------------------------

struct DialCase {
    const char* phone;
    const char* area;
    const char* command;  // what follows the initialisation string
};

class DialledBytes : public DialerTest, public ::testing::WithParamInterface<DialCase> {};

TEST_P(DialledBytes, InitialisationThenTheDialCommand) {
    const DialCase& c = GetParam();
    make_phone_list({{"Adams Mary", "Buyer", "Adams Supply", c.phone, ""}});
    // Only the code in module_state changes; the file still holds 212. The case with 201 therefore
    // shows that the dialler goes by module_state: it expects the 212 to be dialled.
    std::memcpy(module_state.area_code, c.area, 4);
    ASSERT_TRUE(modem.start(ModemPlay{}, scratch.dir));
    run_popup("key a\nkey F9\n");
    const std::string sent = modem.stop();
    // The log must match to the byte, including the semicolon, which goes out after the carriage
    // return.
    EXPECT_EQ(sent, INIT_BYTES + c.command);
    EXPECT_TRUE(drawn("Dialer Ready"));
    EXPECT_TRUE(drawn("Pick Up Phone"));
    EXPECT_FALSE(drawn("Terminating: "));
    EXPECT_EQ(module_state.utility_done[2], 1);
    // The echoed digits are drawn one by one from x 200 on the status line.
    int digits = 0;
    // A digit is recognised by the character just before the closing quote, and the size test
    // guards that index. The digits of the initialisation line must not be drawn here: for AT DT
    // 555-1234 the count has to be exactly 7.
    for (const std::string& l : lines_starting("text "))
        if (l.find(" 295 4 \"") != std::string::npos && l.size() >= 3 && std::isdigit(static_cast<unsigned char>(l[l.size() - 2])))
            ++digits;
    int expected_digits = 0;
    for (const char* p = c.command; *p; ++p) expected_digits += std::isdigit(static_cast<unsigned char>(*p)) != 0;
    EXPECT_EQ(digits, expected_digits);
}

INSTANTIATE_TEST_SUITE_P(
    AreaCodes, DialledBytes,
    ::testing::Values(DialCase{"212-555-1234", "201", "AT DT 1-212-555-1234\r;"},  // long distance
                      DialCase{"1-212-555-1234", "212", "AT DT 1-555-1234\r;"},    // the parameters' area code
                      DialCase{"212-555-1234", "212", "AT DT 1-555-1234\r;"},
                      DialCase{"555-1234", "212", "AT DT 555-1234\r;"},            // local
                      DialCase{"1-800-555-0000", "212", "AT DT 1-800-555-0000\r;"},
                      // Only dial characters go out: '~' is left out, an extension
                      // ("ext", "x", "EXT.") or a '!' ends the number, and the
                      // long-distance 1- goes by the number before it.
                      DialCase{"(212) 555-12~34", "201", "AT DT 1-(212) 555-1234\r;"},
                      DialCase{"555-1234 ext!9", "212", "AT DT 555-1234\r;"},
                      DialCase{"212-555-1234 EXT. 12", "201", "AT DT 1-212-555-1234\r;"},
                      DialCase{"555-1234!ATH0", "212", "AT DT 555-1234\r;"},
                      DialCase{"*67,555-1234#x9", "212", "AT DT 1-*67,555-1234#\r;"}));

// A modem that echoes but never answers: the reason stays on the window
// with "Type Any Key to Continue" until a key.
TEST_F(DialerTest, SilentModemStopsWithExpectingOkUntilAKey) {
    make_phone_list(THREE_PEOPLE);
    ModemPlay play;
    play.answer.clear();
    ASSERT_TRUE(modem.start(play, scratch.dir));
    run_popup("key a\nkey F9\n" + moves(2 * MOVES_TO_PICK_UP) + "key Space\n");
    EXPECT_EQ(modem.stop(), INIT_BYTES);
    EXPECT_TRUE(drawn("Terminating: "));
    EXPECT_TRUE(drawn("Expecting OK"));
    EXPECT_TRUE(drawn("Continue"));
    EXPECT_FALSE(drawn("Dialing"));
    EXPECT_EQ(traced("serial break"), 1);
    EXPECT_EQ(key_queue_length(), 0);
    EXPECT_EQ(module_state.utility_done[2], 1);
    expect_status_lines_fit();
}

TEST_F(DialerTest, WrongAnswerShowsBothCharactersInHex) {
    make_phone_list(THREE_PEOPLE);
    ModemPlay play;
    play.answer = "\r\nERROR\r\n";
    ASSERT_TRUE(modem.start(play, scratch.dir));
    run_popup("key a\nkey F9\n" + moves(2 * MOVES_TO_PICK_UP) + "key Space\n");
    EXPECT_EQ(modem.stop(), INIT_BYTES);
    EXPECT_TRUE(drawn("Expecting "));
    EXPECT_TRUE(drawn("4FH "));
    EXPECT_TRUE(drawn("not "));
    EXPECT_TRUE(drawn("45H"));
    EXPECT_TRUE(drawn("Expecting OK"));
    expect_status_lines_fit();
}

// A line with nothing on it (a pseudo-terminal that never answers): once
// the first three characters have gone out unechoed, the window says that
// no modem answered, a few seconds after F9, and keeps it until a key.
TEST_F(DialerTest, NoModemOnTheLineIsSaidWithinSecondsAndKeptUntilAKey) {
    make_phone_list(THREE_PEOPLE);
    ModemPlay play;
    play.echo = false;
    play.answer.clear();
    ASSERT_TRUE(modem.start(play, scratch.dir));
    run_popup("key a\nkey F9\n" + moves(40) + "key Space\n");
    EXPECT_EQ(modem.stop(), "\rAT");
    EXPECT_TRUE(drawn("Terminating: "));
    EXPECT_TRUE(drawn("No Modem Answered"));
    EXPECT_TRUE(drawn("Continue"));
    EXPECT_FALSE(drawn("Expecting OK"));
    // Said within five seconds of the clock (18.2 ticks a second) of F9.
    const std::vector<std::string> stops = lines_starting("dialer stopped after ");
    ASSERT_EQ(stops.size(), 1u);
    unsigned ticks = 0;
    char reason[40] = "";
    ASSERT_EQ(std::sscanf(stops[0].c_str(), "dialer stopped after %u ticks: %39[^\n]", &ticks, reason), 2) << stops[0];
    EXPECT_STREQ(reason, "No Modem Answered");
    EXPECT_LT(ticks, 5u * 182 / 10) << stops[0];
    EXPECT_EQ(key_queue_length(), 0);
    expect_status_lines_fit();
}

// A key typed at any stage stops the dialling there with "Aborted by
// user": the bytes that went out are what was sent up to that key. The
// pointer moves stand for the time that passes before the key.
struct CancelCase {
    int moves;          // input polls before the key comes
    const char* stage;  // the last text of the dialogue drawn before the stop
};

class KeyCancels : public DialerTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(KeyCancels, AKeyStopsTheDiallingWhereItIs) {
    const CancelCase& c = GetParam();
    make_phone_list(THREE_PEOPLE);
    ASSERT_TRUE(modem.start(ModemPlay{}, scratch.dir));
    run_popup("key a\nkey F9\n" + moves(c.moves) + "key x\n");
    const std::string sent = modem.stop();
    const std::string whole = INIT_BYTES + "AT DT 1-555-1234\r;";
    EXPECT_EQ(whole.compare(0, sent.size(), sent), 0) << sent;
    EXPECT_TRUE(drawn("Aborted by user"));
    EXPECT_TRUE(drawn(c.stage));
    EXPECT_FALSE(drawn("Continue"));
    EXPECT_EQ(traced("serial break"), 1);
    EXPECT_EQ(key_queue_length(), 0);
    if (c.moves == 0) {
        EXPECT_EQ(sent, "");
    }
    if (std::string(c.stage) == "Initializing Dialer") {
        EXPECT_LT(sent.size(), INIT_BYTES.size());
    }
    if (std::string(c.stage) == "Dialing") {
        EXPECT_GT(sent.size(), INIT_BYTES.size());
        EXPECT_LT(sent.size(), whole.size());
    }
    if (std::string(c.stage) == "Pick Up Phone") {
        EXPECT_EQ(sent, whole);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, KeyCancels,
                         ::testing::Values(CancelCase{0, "Initializing Dialer"}, CancelCase{20, "Initializing Dialer"},
                                           CancelCase{290, "Dialing"}, CancelCase{MOVES_TO_PICK_UP, "Pick Up Phone"}));

TEST_F(DialerTest, APortThatCannotOpenStopsAtOnce) {
    make_phone_list(THREE_PEOPLE);
    setenv("TAVRO_COM1", (scratch.dir + "/no-such-device").c_str(), 1);
    run_popup("key a\nkey F9\n" + moves(20) + "key Space\n");
    EXPECT_TRUE(drawn("Terminating: "));
    EXPECT_TRUE(drawn("Error resetting port"));
    EXPECT_TRUE(drawn("Continue"));
    EXPECT_EQ(lines_starting("serial put").size(), 0u);
    expect_status_lines_fit();
}

// ---- the list --------------------------------------------------------------

TEST_F(DialerTest, TwentyNamesTurnToASecondPageOfFour) {
    make_phone_list(twenty_people());
    // F4 on the first page does nothing; F6 shows the last four; 'e' there
    // is empty (message 309, any key), then Esc.
    run_popup("key F4\nkey F6\nkey e\nkey Space\nkey Esc\n");
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    EXPECT_STREQ(module_state.list_slot_table[0].display_text, "Name Test17");
    EXPECT_STREQ(module_state.list_slot_table[3].display_text, "Name Test20");
    for (int k = 4; k < 16; ++k) EXPECT_EQ(module_state.list_slot_table[k].display_text[0], '\0') << k;
    EXPECT_EQ(traced("message 309"), 1);
    EXPECT_TRUE(drawn("Name Test16"));  // the first page was drawn once
    EXPECT_TRUE(drawn("Name Test20"));
    EXPECT_EQ(list_scroll_state.fine_thumb, 112);
}

TEST_F(DialerTest, PastTheLastPageNothingCanBePicked) {
    make_phone_list(twenty_people());
    run_popup("key F6\nkey F6\nkey a\nkey Space\nkey Esc\n");
    // F6 still turns once more after the last page and shows an empty one, where a letter gets the
    // same message as any empty row.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(module_state.list_slot_table[k].display_text[0], '\0') << k;
    EXPECT_EQ(traced("message 309"), 1);
}

TEST_F(DialerTest, EscOnTheListEndsTheDialer) {
    make_phone_list(THREE_PEOPLE);
    run_popup("key Esc\n");
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    EXPECT_EQ(module_state.utility_done[2], 1);
    EXPECT_FALSE(drawn("Phone Dialer Action Window"));
    EXPECT_TRUE(drawn(" Dial Phone Number Select Name Menu "));
}

TEST_F(DialerTest, MissingPhoneListShowsMessage399) {
    run_popup("key Space\n");
    EXPECT_EQ(traced("message 399"), 1);
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
    // Looking for the list must not create it. The single key closes the message, and the dialer
    // then ends without an Esc.
    EXPECT_FALSE(path_exists(PHONE_FILE));
}

TEST_F(DialerTest, OtherCharactersAreRefusedAndF10ShowsTheListHelp) {
    make_phone_list(THREE_PEOPLE);
    run_popup("key 5\nkey Space\nkey F10\nkey Esc\n");
    EXPECT_EQ(traced("message 1"), 1);
    ASSERT_EQ(help_opened.size(), 1u);
    EXPECT_EQ(help_opened[0], "074");
}

TEST_F(DialerTest, ThreeWordNameIsFoundAgainOnTheDialScreen) {
    make_phone_list(THREE_PEOPLE);
    // The upper-case letter picks like the lower-case one.
    run_popup("key B\nkey Esc\n");
    EXPECT_EQ(module_state.slot_index, 1);
    // The list shows the first stored word last, so Baker Tom Lee reads Tom Lee Baker. The record
    // must be found by its stored form, which fails if only one of the two given names is moved
    // back.
    EXPECT_STREQ(module_state.list_slot_table[1].display_text, "Tom Lee Baker");
    EXPECT_STREQ(phone_dialer_state.record.name, "Baker Tom Lee");
    EXPECT_TRUE(drawn("Tom Lee Baker"));
    EXPECT_TRUE(drawn("Sales Manager"));
    EXPECT_TRUE(drawn("Baker & Sons"));
    EXPECT_TRUE(drawn("1-212-555-7777"));
    EXPECT_TRUE(drawn("Phone Dialer Action Window"));
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
}

struct ClickCase {
    int x, y;
    int slot;
};

class ListClicks : public DialerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ListClicks, ARowClickPicksItsLetter) {
    make_phone_list(twenty_people());
    const ClickCase& c = GetParam();
    run_popup("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nsnap picked\nkey Esc\n");
    EXPECT_EQ(module_state.slot_index, c.slot);
    EXPECT_TRUE(drawn("Phone Dialer Action Window"));
}

// The rows stand in two columns, with even slots on the left and odd ones on the right, so the
// slot is twice the row plus the column: x 554, y 127 is the second row on the right, 1 * 2 + 1 =
// 3.
INSTANTIATE_TEST_SUITE_P(Rows, ListClicks,
                         ::testing::Values(ClickCase{62, 110, 0}, ClickCase{290, 123, 0}, ClickCase{326, 110, 1},
                                           ClickCase{554, 127, 3}, ClickCase{100, 233, 14},
                                           ClickCase{400, 241, 15}));

TEST_F(DialerTest, ScrollBarsAreDrawnForTheRecordCount) {
    // Twenty names: the fine bar, once, and no coarse bar; F6 moves its
    // thumb one step.
    make_phone_list(twenty_people());
    run_popup("key F6\nkey Esc\n");
    EXPECT_EQ(traced("scroll bar 600"), 1);
    EXPECT_EQ(traced("scroll bar 25"), 0);
    EXPECT_GE(traced("scroll thumb 600 111 block 0"), 1);
    EXPECT_GE(traced("scroll thumb 600 112 block 0"), 1);
}

TEST_F(DialerTest, RowBalloonsFollowThePointerWithMouseHelpOn) {
    make_phone_list(twenty_people());
    module_state.hover_help_switch = 1;
    // Row a, row d (right column, second row), off the rows, row o.
    run_popup("snap list\nmove 100 115\nsnap a\nmove 400 132\nsnap d\nmove 300 280\nsnap off\nmove 100 240\n"
              "snap o\nkey Esc\n");
    EXPECT_EQ(row_balloon_letters(), "ado");
    module_state.hover_help_switch = 0;
    run_popup("snap list\nmove 100 115\nsnap a\nmove 400 132\nsnap d\nkey Esc\n");
    EXPECT_EQ(row_balloon_letters(), "ado");  // none more
}

TEST_F(DialerTest, TheScrollBarsArrowsTurnThePages) {
    make_phone_list(twenty_people());
    // The down arrow: the last four names; the up arrow: the first page.
    run_popup("click 610 245\nsnap next\nkey Esc\n");
    EXPECT_STREQ(module_state.list_slot_table[0].display_text, "Name Test17");
    EXPECT_EQ(list_scroll_state.fine_thumb, 112);
    run_popup("click 610 245\nsnap next\nclick 610 100\nsnap back\nkey Esc\n");
    EXPECT_STREQ(module_state.list_slot_table[0].display_text, "Name Test01");
    EXPECT_EQ(list_scroll_state.fine_thumb, 111);
}

TEST_F(DialerTest, TapboxClicksTurnPagesAndLeave) {
    make_phone_list(twenty_people());
    // F6 on the key row, then Esc on it.
    run_popup("click 380 310\nsnap next\nclick 120 310\n");
    EXPECT_STREQ(module_state.list_slot_table[0].display_text, "Name Test17");
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
}

// ---- the action window -----------------------------------------------------

TEST_F(DialerTest, NoNumberOnFileRefusesF9) {
    make_phone_list(THREE_PEOPLE);
    ASSERT_TRUE(modem.start(ModemPlay{}, scratch.dir));
    run_popup("key c\nkey F9\nkey Space\nkey F10\nkey Esc\n");
    EXPECT_TRUE(drawn("No Phone Number on File"));
    EXPECT_EQ(traced("message 398"), 1);
    // The modem was ready, so an empty log shows that F9 was refused before the port was used.
    EXPECT_EQ(modem.stop(), "");
    ASSERT_EQ(help_opened.size(), 1u);
    EXPECT_EQ(help_opened[0], "075");
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
}

TEST_F(DialerTest, TheNumberIsShownWithOneInFront) {
    make_phone_list(THREE_PEOPLE);
    run_popup("key a\nkey Esc\n");
    // The number is drawn one character at a time, so it is put together from the character before
    // each closing quote. It keeps its 212 although that is the local code: the code is dropped
    // only for dialling, not on the screen.
    std::string number;
    for (const std::string& l : lines_starting("text "))
        if (l.find(" 275 4 \"") != std::string::npos) number += l.substr(l.size() - 2, 1);
    EXPECT_EQ(number, "1-212-555-1234");
    EXPECT_TRUE(drawn("?"));
    // "Dial" stands alone; the number follows it after a gap.
    EXPECT_TRUE(drawn("Dial"));
    EXPECT_FALSE(drawn("Dial "));
}

TEST_F(DialerTest, EachClickOnTheMouseHelpSwitchTurnsItFromWhereItIs) {
    make_phone_list(THREE_PEOPLE);
    module_state.hover_help_switch = 0;
    run_popup("key a\nclick 590 55\nsnap one\nkey Esc\n");
    EXPECT_EQ(module_state.hover_help_switch, 1);
    module_state.hover_help_switch = 0;
    // The second click has to bring the switch back to 0. With one click alone, code that always
    // sets it to 1 would pass as well.
    run_popup("key a\nclick 590 55\nsnap one\nclick 590 55\nsnap two\nkey Esc\n");
    EXPECT_EQ(module_state.hover_help_switch, 0);
}

TEST_F(DialerTest, KeyRowClicksServeHelpAndExit) {
    make_phone_list(THREE_PEOPLE);
    run_popup("key a\nclick 420 300\nsnap help\nclick 510 300\n");
    ASSERT_EQ(help_opened.size(), 1u);
    EXPECT_EQ(help_opened[0], "075");
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
}

// ---- the area code ---------------------------------------------------------

TEST_F(DialerTest, MissingAreaCodeIsAskedAtOnceAndSaved) {
    make_phone_list(THREE_PEOPLE);
    // 000 stands for no code, so the prompt opens as soon as the name is picked and takes the
    // typed digits without a click on the icon.
    std::memcpy(module_state.area_code, "000", 4);
    run_popup("key a\ntext 718\nkey Enter\nkey Esc\n");
    EXPECT_EQ(traced("start error 196"), 1);
    EXPECT_EQ(traced("start error 201"), 1);
    EXPECT_STREQ(module_state.area_code, "718");
    // The file held 212 from SetUp, so finding 718 there proves that the code was saved and not
    // only kept in module_state.
    EXPECT_EQ(stored_area_code(), std::string("718\0", 4));
    EXPECT_EQ(module_state.field_code, FIELD_DIALER);
}

TEST_F(DialerTest, AreaCodeIconOffersTheCodeForEditing) {
    make_phone_list(THREE_PEOPLE);
    std::memcpy(module_state.area_code, "201", 4);
    // The file is made again so that it agrees with module_state before the edit. Backspace then
    // turns 201 into 20, and the typed 5 makes it 205.
    make_parameters("201");
    // The code is offered as it is: Backspace takes its last digit.
    run_popup("key a\nclick 40 55\nsnap prompt\nkey End\nkey Backspace\ntext 5\nkey Enter\nkey Esc\n");
    EXPECT_EQ(traced("start error 196"), 1);
    EXPECT_TRUE(drawn("201"));
    EXPECT_STREQ(module_state.area_code, "205");
    EXPECT_EQ(stored_area_code(), std::string("205\0", 4));
}

TEST_F(DialerTest, EscInTheAreaCodePromptKeepsTheCode) {
    make_phone_list(THREE_PEOPLE);
    run_popup("key a\nclick 40 55\nsnap prompt\ntext 9\nkey Esc\nkey Esc\n");
    // The typed 9 is thrown away in memory and in the file alike. The first Esc closes just the
    // prompt, and the second leaves the dialer.
    EXPECT_STREQ(module_state.area_code, "212");
    EXPECT_EQ(stored_area_code(), std::string("212\0", 4));
    EXPECT_EQ(module_state.mode_word, MODE_LEAVE);
}

TEST_F(DialerTest, NewAreaCodeIsUsedForTheDialling) {
    make_phone_list(THREE_PEOPLE);
    std::memcpy(module_state.area_code, "000", 4);
    ASSERT_TRUE(modem.start(ModemPlay{}, scratch.dir));
    run_popup("key a\ntext 212\nkey Enter\nkey F9\n");
    // The number goes out without its 212, so the code typed a moment before is already in use.
    // With the old 000 it would have been 1-212-555-1234.
    EXPECT_EQ(modem.stop(), INIT_BYTES + "AT DT 1-555-1234\r;");
}

// ---- F5 from a field -------------------------------------------------------

TEST_F(DialerTest, F5FromAFieldGivesItsContextAndScreenBack) {
    make_phone_list(THREE_PEOPLE);
    ModuleState& s = module_state;
    s.module_id = MODULE_CALENDAR;
    s.mode_word = MODE_EDIT;
    s.field_code = FIELD_CALENDAR_STORED;
    s.key_icon_layout = 14;
    std::memcpy(s.help_screen_number, "051", 4);
    patterned_page();
    // The day screen shows the dialer's icon, which is drawn pressed while
    // the dialer runs and raised again after it.
    draw_utility_icon_at_place(UTILITY_ICON_DIALER, false);
    const std::vector<uint8_t> before = page_copy(0);
    script("key F5\nkey Esc\nkey Enter\n");
    edit_field(40, 100, 150, 500);
    EXPECT_TRUE(script_used_up());
    EXPECT_TRUE(drawn(" Dial Phone Number Select Name Menu "));
    EXPECT_EQ(s.module_id, MODULE_CALENDAR);
    EXPECT_EQ(s.mode_word, MODE_EDIT);
    EXPECT_EQ(s.field_code, FIELD_CALENDAR_STORED);
    EXPECT_EQ(s.key_icon_layout, 14);
    EXPECT_STREQ(s.help_screen_number, "051");
    EXPECT_EQ(s.utility_active[2], 0);
    // The field's own box and cursor aside, the screen is as it was.
    const std::vector<uint8_t> after = page_copy(0);
    int outside_field = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if ((y < 140 || y > 175) && before[y * SCREEN_WIDTH + x] != after[y * SCREEN_WIDTH + x]) ++outside_field;
    EXPECT_EQ(outside_field, 0);
}

}  // namespace
