// The field editor in the sales forecaster's build: key scripts against
// the words they leave, the field codes' character rules, insert mode and
// the maximum length, and a long text kept inside its box.
#include "field_editor_test_support.h"

namespace {

// Runs edit_field on key scripts, mostly from tables, and compares the words left in module_state,
// the refusals counted in the trace and the pixels of page 0 with what is expected. SetUp gives a
// plain field in the forecaster's module; a case then changes single words, loads its keys and
// calls the editor, in that order, since SetUp wipes words, keys and screen alike. The cursor test
// calls the drawing functions directly instead. The box tests near the end paint a known pattern
// over the page first, so that writes outside the box can be counted.
constexpr int X_LEFT = 200;
constexpr int Y_TOP = 150;
constexpr int X_RIGHT = 400;
constexpr int PLAIN_FIELD = 100;  // a code with no rules of its own

class FieldEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_field_screen();
        module_state.module_id = MODULE_SALES_FORECASTER;
        module_state.mode_word = MODE_NEW;
        module_state.field_code = PLAIN_FIELD;
        module_state.field_exit_status = STATUS_UNCHANGED;
        module_state.last_key = LAST_KEY_UNSET;
        // Left-over text: a row that expects an empty buffer passes only if the editor cleared it
        // on entry.
        std::strcpy(module_state.edit_buffer, "OLD");
        std::memcpy(module_state.help_screen_number, "123", 4);
    }
};

// The members from field_code to keys set up the call, and those from buffer on are what must
// stand in module_state afterwards.
struct KeyCase {
    const char* what;
    int field_code;
    int box_mode;
    int entry_in;
    // 0 means no preset and keeps LAST_KEY_UNSET; entry mode 4 needs a character here, which the
    // field takes before it reads a key.
    int last_key_in;
    int max_length;
    const char* keys;
    const char* buffer;
    int last_key;
    int status;
    int entry_out;
    int previous;
};

constexpr int U = STATUS_UNCHANGED;
constexpr int P = PLAIN_FIELD;

// The status depends on the cursor, not on the text: "a Left Enter" leaves a in the buffer yet
// gives 3, as the cursor is back at the first position. Past it, Enter leaves the word at 77, or
// gives 0 if the entry mode was 1 or 4. F3 clears that mode, so an Enter after it leaves 77 again.
// Backspace takes the character before the cursor: after abcde and two Lefts the cursor is on d,
// so c goes and abde remains.
const KeyCase KEY_CASES[] = {
    {"Enter at the first position", P, 0, 0, 0, 20, "Enter", "", 13, 3, 0, 0},
    {"Enter after typing", P, 0, 0, 0, 20, "a b Enter", "ab", 13, U, 0, 0},
    {"Tab after typing", P, 0, 0, 0, 20, "a Tab", "a", 9, U, 0, 0},
    {"Enter back at the first position", P, 0, 0, 0, 20, "a Left Enter", "a", 13, 3, 0, 0},
    {"Down after typing", P, 0, 1, 0, 20, "a b Down", "ab", 80, 0, 0, 0},
    {"Down at the first position", P, 0, 0, 0, 20, "Down", "", 80, 3, 0, 0},
    {"Up", P, 0, 0, 0, 20, "a Up", "a", 72, U, 1, 1},
    {"Shift-Tab", P, 0, 0, 0, 20, "ShiftTab", "", 15, U, 1, 1},
    {"Esc", P, 0, 0, 0, 20, "a Esc", "a", 27, 2, 0, 0},
    {"F1", P, 0, 0, 0, 20, "F1", "", 59, 2, 0, 0},
    {"F2 clears the entry mode", P, 0, 1, 0, 20, "x F2", "x", 60, 2, 0, 0},
    {"F4", P, 0, 0, 0, 20, "F4", "", 62, 2, 0, 0},
    {"F7 keeps the entry mode", P, 0, 1, 0, 20, "F7", "", 65, 2, 1, 0},
    {"F8", P, 0, 0, 0, 20, "F8", "", 66, 2, 0, 0},
    {"entry mode 1: Enter after typing gives 0", P, 0, 1, 0, 20, "a b Enter", "ab", 13, 0, 0, 0},
    {"entry mode 1: Tab at the first position", P, 0, 1, 0, 20, "Tab", "", 9, 3, 0, 0},
    {"entry mode 4 takes last_key first", P, 0, 4, '7', 20, "8 Enter", "78", 13, 0, 0, 0},
    {"entry mode 4 at max length 1", P, 0, 4, '7', 1, "", "7", '7', 0, 0, 0},
    {"the maximum length ends the field", P, 0, 0, 0, 3, "a b c", "abc", 'c', U, 0, 0},
    {"F3 is ignored and clears the entry mode", P, 0, 1, 0, 20, "F3 a Enter", "a", 13, U, 0, 0},
    {"keys not in the table do nothing", P, 0, 0, 0, 20, "a Del PgUp PgDn Shift-F1 Ctrl-F2 b Enter", "ab", 13, U, 0, 0},
    {"F6 and F9 off the day lines are ignored", P, 0, 0, 0, 20, "F6 F9 a Enter", "a", 13, U, 0, 0},
    {"F6 ends the field in box mode 5", P, 5, 1, 0, 20, "a F6", "a", 64, 2, 0, 0},
    {"the hot keys let the field go on", P, 0, 0, 0, 20, "F5 F10 Esc F11 F12 a Enter", "a", 13, U, 0, 0},
    {"Backspace in the middle", P, 0, 0, 0, 20, "a b c d e Left Left Backspace Enter", "abde", 13, U, 0, 0},
    {"Backspace at the first position", P, 0, 0, 0, 20, "Backspace a Enter", "a", 13, U, 0, 0},
    {"Home then overwrite", P, 0, 0, 0, 20, "a b c Home x Enter", "xbc", 13, U, 0, 0},
    {"End after Home", P, 0, 0, 0, 20, "a b c Home End d Enter", "abcd", 13, U, 0, 0},
    {"Right stops at the end", P, 0, 0, 0, 20, "a b Home Right Right Right Right Z Enter", "abZ", 13, U, 0, 0},
    {"Left stops at the start", P, 0, 0, 0, 20, "a Left Left Left b Enter", "b", 13, U, 0, 0},
    {"Ins inserts", P, 0, 0, 0, 20, "a b c Home Ins x Enter", "xabc", 13, U, 0, 0},
    {"Ins twice overwrites again", P, 0, 0, 0, 20, "a b Home Ins Ins x Enter", "xb", 13, U, 0, 0},
    {"display only: letters dropped, F8 acts", P, 1, 0, 0, 20, "a b F2 F1 Enter F10 Esc F8", "", 66, 2, 0, 0},
    {"display only: Esc ends", P, 1, 0, 0, 20, "a Esc", "", 27, 2, 0, 0},
    {"411: F1 and F4 ignored", FIELD_FORECAST_MONTHLY, 0, 0, 0, 12, "F1 F4 1 Enter", "1", 13, U, 0, 0},
    {"412: F1 and F4 ignored", FIELD_FORECAST_SUMMARY, 0, 0, 0, 12, "F1 F4 1 F2", "1", 60, 2, 0, 0},
    {"495: Esc leaves the status", FIELD_WEEKLY_AMOUNT, 0, 0, 0, 12, "1 Esc", "1", 27, U, 0, 0},
    {"491: Esc gives 2", FIELD_AMOUNT, 0, 0, 0, 12, "1 Esc", "1", 27, 2, 0, 0},
};

TEST_F(FieldEditorTest, KeyScriptsLeaveTheirWords) {
    for (const KeyCase& c : KEY_CASES) {
        SCOPED_TRACE(c.what);
        SetUp();
        module_state.field_code = c.field_code;
        module_state.field_box_mode = c.box_mode;
        module_state.entry_mode = c.entry_in;
        if (c.last_key_in != 0) module_state.last_key = c.last_key_in;
        type_keys(c.keys);
        EXPECT_EQ(edit_field(c.max_length, X_LEFT, Y_TOP, X_RIGHT), 0);
        EXPECT_STREQ(module_state.edit_buffer, c.buffer);
        EXPECT_EQ(module_state.last_key, c.last_key);
        EXPECT_EQ(module_state.field_exit_status, c.status);
        EXPECT_EQ(module_state.entry_mode, c.entry_out);
        EXPECT_EQ(module_state.previous_field_flag, c.previous);
        EXPECT_TRUE(all_keys_read()) << "the field ended before its last key";
        // On the screen: the text in the box, or the box untouched when
        // nothing was typed; the cursor cell is gone.
        if (c.buffer[0] != '\0')
            EXPECT_EQ(box_differs_from_text(c.buffer, X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS, TEXT_FACE_PLAIN, 1), 0);
        else
            EXPECT_EQ(box_pixels_changed(X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS), 0);
    }
}

TEST_F(FieldEditorTest, PointerRangeAndParking) {
    struct Case {
        int code;
        int status_in;
        int status_out;
        int range_top;
        bool parked;
    };
    // Status 8 on entry leaves the pointer where it is and becomes 0;
    // codes from 7777 up hold the pointer to y 250..340.
    const Case cases[] = {{PLAIN_FIELD, STATUS_UNCHANGED, STATUS_UNCHANGED, 40, true},
                          {PLAIN_FIELD, FIELD_STATUS_KEEP_POINTER, 0, 40, false},
                          {FIELD_COPIES, STATUS_UNCHANGED, STATUS_UNCHANGED, 40, true},
                          {FIELD_TRANSFER_DIGITS, STATUS_UNCHANGED, STATUS_UNCHANGED, 250, true},
                          {FIELD_IMPORT_NAME, FIELD_STATUS_KEEP_POINTER, 0, 250, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        // This point lies inside both ranges, 40..340 and 250..340, so setting a range cannot move
        // the pointer; another position afterwards means it was parked.
        mouse_set_position(300, 280);
        module_state.field_code = c.code;
        module_state.field_exit_status = c.status_in;
        // Each code listed takes a digit, and Enter after it writes no status, so a 0 in the
        // status comes from the handling of 8 on entry.
        type_keys("1 Enter");
        edit_field(5, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_EQ(module_state.field_exit_status, c.status_out);
        MouseView view = mouse_view();
        EXPECT_EQ(view.min_y, c.range_top);
        EXPECT_EQ(view.max_y, 340);
        EXPECT_EQ(view.min_x, 10);
        EXPECT_EQ(view.max_x, 630);
        EXPECT_EQ(view.x, c.parked ? 620 : 300);
        EXPECT_EQ(view.y, c.parked ? 300 : 280);
    }
}

TEST_F(FieldEditorTest, SummaryViewIgnoresF7) {
    // With the view as reset, F7 ends a plain field with key 65, as KEY_CASES shows; here it is
    // passed over and F8 ends the field.
    module_state.forecast_view = 2;
    type_keys("F7 a F8");
    edit_field(10, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(module_state.last_key, 66);
    EXPECT_STREQ(module_state.edit_buffer, "a");
}

struct CharCase {
    const char* what;
    int field_code;
    int max_length;
    const char* keys;  // a refused key is followed by PgUp, which the field ignores and the notice takes
    const char* buffer;
    // Expected number of refusal notices. A key that ends the field untaken, like the ninth under
    // 411, raises none.
    int refusals;
    int last_key;
};

// Under 411 a ninth digit or a comma after eight ends the field: last_key holds it but the buffer
// does not, while a point is still taken. Under 1111 the maximum is 5, so the refused fourth digit
// shows the code's own limit of three; overwriting adds no length, so Home and 9 turn 123 into
// 923. The End before Enter in the inserting row matters, because Enter at the first position
// would write status 3.
const CharCase CHAR_CASES[] = {
    {"411 takes digits, point and comma", FIELD_FORECAST_MONTHLY, 12, "1 a PgUp 2 . , x PgUp Space PgUp Enter", "12.,", 3, 13},
    {"411: a ninth key ends the field untaken", FIELD_FORECAST_MONTHLY, 12, "1 2 3 4 5 6 7 8 9", "12345678", 0, '9'},
    {"411: a comma after eight also ends it", FIELD_FORECAST_MONTHLY, 12, "1 2 3 4 5 6 7 8 ,", "12345678", 0, ','},
    {"411: a point after eight goes on", FIELD_FORECAST_MONTHLY, 12, "1 2 3 4 5 6 7 8 . 5 Enter", "12345678.5", 0, 13},
    {"411 never inserts", FIELD_FORECAST_MONTHLY, 12, "1 2 Home Ins 3 Enter", "32", 0, 13},
    {"491 takes digits and comma", FIELD_AMOUNT, 12, "1 , 2 . PgUp a PgUp Enter", "1,2", 2, 13},
    {"495 as 491", FIELD_WEEKLY_AMOUNT, 12, "5 . PgUp 0 Tab", "50", 1, 9},
    {"1111 refuses a fourth digit", FIELD_DIGITS3, 5, "1 2 3 4 PgUp Enter", "123", 1, 13},
    {"1111 refuses a fourth digit when inserting", FIELD_DIGITS3, 5, "1 2 3 Home Ins 4 PgUp End Enter", "123", 1, 13},
    {"1111 overwrites within three", FIELD_DIGITS3, 5, "1 2 3 Home 9 Enter", "923", 0, 13},
    {"1111 refuses Tab and letters", FIELD_DIGITS3, 5, "1 Tab PgUp b PgUp Enter", "1", 2, 13},
    {"2222 takes any number of digits", FIELD_COPIES, 10, "1 2 3 4 5 6 Enter", "123456", 0, 13},
    {"2222 refuses Tab, letters, point", FIELD_COPIES, 10, "1 Tab PgUp x PgUp . PgUp Enter", "1", 3, 13},
    {"7777 digits only", FIELD_TRANSFER_DIGITS, 10, "4 a PgUp 2 Enter", "42", 1, 13},
    {"8888 digits only", FIELD_MILES, 10, "1 2 0 - PgUp Enter", "120", 1, 13},
    {"9999 takes any key", FIELD_IMPORT_NAME, 20, "a B 1 . Space - Tab", "aB1. -", 0, 9},
    {"611 has no rules in this build", FIELD_EXPENSE_ENTER, 20, "a b Enter", "ab", 0, 13},
    {"a plain field takes any key", PLAIN_FIELD, 20, "Z ! 9 Space ~ Enter", "Z!9 ~", 0, 13},
};

TEST_F(FieldEditorTest, FieldCodesCharacterRules) {
    for (const CharCase& c : CHAR_CASES) {
        SCOPED_TRACE(c.what);
        SetUp();
        module_state.field_code = c.field_code;
        // refusals_so_far counts over the whole trace, earlier cases included, so only the
        // difference belongs to this case.
        int before = refusals_so_far();
        type_keys(c.keys);
        edit_field(c.max_length, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_STREQ(module_state.edit_buffer, c.buffer);
        EXPECT_EQ(refusals_so_far() - before, c.refusals);
        EXPECT_EQ(module_state.last_key, c.last_key);
        // These scripts end by Enter or Tab past the first position, or by a character that ends
        // the field, and none of those writes a status here.
        EXPECT_EQ(module_state.field_exit_status, STATUS_UNCHANGED);
        EXPECT_TRUE(all_keys_read());
    }
}

TEST_F(FieldEditorTest, WideAndSpacedStylesDrawTheirText) {
    // face and spacing go to the reference drawing, so they have to match the style the editor
    // picks for the code.
    struct Style {
        int code, face, spacing;
    };
    const Style styles[] = {{FIELD_DIGITS3, TEXT_FACE_PLAIN, 2},
                            {FIELD_MILES, TEXT_FACE_PLAIN | TEXT_FACE_BOLD_BIT, 3},
                            {FIELD_IMPORT_NAME, TEXT_FACE_PLAIN | TEXT_FACE_BOLD_BIT, 3}};
    for (const Style& s : styles) {
        SCOPED_TRACE(s.code);
        SetUp();
        module_state.field_code = s.code;
        type_keys("1 2 Enter");
        edit_field(3, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_EQ(box_differs_from_text("12", X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS, s.face, s.spacing), 0);
    }
}

TEST_F(FieldEditorTest, AmountFieldBlanksTheAmountBoxOnTheFirstCharacter) {
    // Colour 9 is neither the background's 3 nor the 15 of a blanked box, so the pixel checks can
    // tell untouched, blanked and outside apart.
    gfx_fill_rect(295, 189, 395, 203, 9);
    module_state.field_code = FIELD_AMOUNT;
    type_keys("a PgUp");  // refused: nothing is blanked
    type_keys("Enter");
    edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_EQ(page0_pixel(300, 195), 9);
    SetUp();
    gfx_fill_rect(295, 189, 395, 203, 9);
    module_state.field_code = FIELD_AMOUNT;
    type_keys("1 Enter");
    edit_field(9, X_LEFT, Y_TOP, X_RIGHT);
    // Opposite corners show that the blanking covers the whole rectangle, both ends included; x
    // 294 shows that it does not start a column early.
    EXPECT_EQ(page0_pixel(295, 189), 15);
    EXPECT_EQ(page0_pixel(395, 203), 15);
    EXPECT_EQ(page0_pixel(294, 189), SCREEN_BACKGROUND);
}

TEST_F(FieldEditorTest, InsertModeHoldsTheMaximumLength) {
    // Three characters in a field of three cannot take a fourth by insertion.
    module_state.entry_mode = 0;
    // Inserting x before ab fills the field with xab but does not end it, as typing a last
    // character would. The y is then refused, PgUp closes the notice, and Enter ends the field
    // with the cursor behind x, past the first position, so no status is written.
    type_keys("a b Home Ins x y PgUp Enter");
    // Counting after type_keys is still in time: the keys are only loaded there and are read once
    // edit_field polls.
    int before = refusals_so_far();
    edit_field(3, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "xab");
    EXPECT_EQ(refusals_so_far() - before, 1);
    EXPECT_EQ(module_state.last_key, 13);
    EXPECT_EQ(module_state.field_exit_status, STATUS_UNCHANGED);
    EXPECT_EQ(box_differs_from_text("xab", X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS, TEXT_FACE_PLAIN, 1), 0);
}

TEST_F(FieldEditorTest, OverwriteAtTheLastPositionEndsTheField) {
    module_state.module_id = MODULE_CALENDAR;
    module_state.mode_word = MODE_EDIT;
    std::strcpy(module_state.edit_buffer, "abc");
    // The kept abc opens with the cursor on a; two Rights bring it to c, the third and last
    // position. The z replaces c and ends the field, with no Enter needed.
    type_keys("Right Right z");
    edit_field(3, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "abz");
    EXPECT_EQ(module_state.last_key, 'z');
}

TEST_F(FieldEditorTest, TheBufferStartsEmptyOutsideTheDayModules) {
    // Edit mode alone does not keep the text; the module has to be one of the day modules as well,
    // as the next part shows.
    module_state.mode_word = MODE_EDIT;
    std::strcpy(module_state.edit_buffer, "kept?");
    type_keys("End x Enter");
    edit_field(20, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "x");
    // In the calendar module in edit mode the text stays.
    SetUp();
    module_state.module_id = MODULE_CALENDAR;
    module_state.mode_word = MODE_EDIT;
    std::strcpy(module_state.edit_buffer, "kept");
    type_keys("End x Enter");
    edit_field(20, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "keptx");
    // A kept text never holds more than the field's maximum.
    SetUp();
    module_state.module_id = MODULE_ACTIVITY_TICKLER;
    module_state.mode_word = MODE_EDIT;
    std::strcpy(module_state.edit_buffer, "much too long");
    type_keys("Enter");
    // The maximum of 4 cuts the kept text to its first four characters before Enter is read.
    edit_field(4, X_LEFT, Y_TOP, X_RIGHT);
    EXPECT_STREQ(module_state.edit_buffer, "much");
}

TEST_F(FieldEditorTest, SmallBoxWordIsResetByModule) {
    struct Case {
        int module, small_in, small_out;
    };
    // The word follows the module whatever it held before: 1 for the forecaster, 0 for the
    // calendar.
    const Case cases[] = {{MODULE_SALES_FORECASTER, 0, 1}, {MODULE_SALES_FORECASTER, 1, 1}, {MODULE_CALENDAR, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        module_state.module_id = c.module;
        module_state.small_field_box = c.small_in;
        type_keys("Enter");
        edit_field(5, X_LEFT, Y_TOP, X_RIGHT);
        EXPECT_EQ(module_state.small_field_box, c.small_out) << "module " << c.module << " in " << c.small_in;
    }
}

TEST_F(FieldEditorTest, CursorCellIsDrawnAndTakenAway) {
    // A new entry's cursor: a colour-5 block with an inner colour-13 frame,
    // 10 pixels wide and the box's height; taking it away puts back what
    // it covered.
    module_state.mode_word = MODE_NEW;
    // Fields not set below stay zero.
    FieldEditorCall call{};
    call.x_left = X_LEFT;
    call.y = Y_TOP;
    call.x_right = X_RIGHT;
    // Twelve rows put the cursor on Y_TOP to Y_TOP + 11, so row Y_TOP + 12 must keep the
    // background.
    call.box_height = 12;
    call.band_height = 13;
    field_show_cursor(call);
    EXPECT_EQ(page0_pixel(X_LEFT, Y_TOP), 5);
    EXPECT_EQ(page0_pixel(X_LEFT + 1, Y_TOP + 1), 13);
    EXPECT_EQ(page0_pixel(X_LEFT + 10, Y_TOP), SCREEN_BACKGROUND);
    EXPECT_EQ(page0_pixel(X_LEFT, Y_TOP + 12), SCREEN_BACKGROUND);
    // Hiding has to follow its own show, with the same call, before another cursor is shown: the
    // checks after it need the covered pixels back.
    field_hide_cursor(call);
    EXPECT_EQ(box_pixels_changed(X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS), 0);
    // In edit mode: a red outline under a dotted one in colour 13.
    module_state.mode_word = MODE_EDIT;
    field_show_cursor(call);
    EXPECT_EQ(page0_pixel(X_LEFT, Y_TOP), 13);
    EXPECT_EQ(page0_pixel(X_LEFT + 1, Y_TOP), 4);
    // The inside stays untouched: edit mode frames the character, where a new entry's cursor
    // covers it.
    EXPECT_EQ(page0_pixel(X_LEFT + 4, Y_TOP + 4), SCREEN_BACKGROUND);
    field_hide_cursor(call);
    // The copies field: an underline only.
    module_state.field_code = FIELD_COPIES;
    field_show_cursor(call);
    EXPECT_EQ(page0_pixel(X_LEFT + 3, Y_TOP + 11), 5);
    EXPECT_EQ(page0_pixel(X_LEFT, Y_TOP), SCREEN_BACKGROUND);
    field_hide_cursor(call);
    EXPECT_EQ(box_pixels_changed(X_LEFT, Y_TOP, X_RIGHT, FIELD_BAND_ROWS), 0);
}

// Paints every pixel of page 0 by its position, so any stray write shows.
void paint_pattern() {
    uint8_t* page = page_pixels(0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) page[y * SCREEN_WIDTH + x] = static_cast<uint8_t>((x * 3 + y * 7) % 16);
}

// Counts the pixels outside the rectangle, corners included in it, that no longer hold the
// pattern. The formula is worked out again instead of saved, so it must stay the same as in
// paint_pattern: pixel (100, 200) gives 1700 % 16, which is 4.
int stray_pixels(int x0, int y0, int x1, int y1) {
    const uint8_t* page = page_pixels(0);
    int stray = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            if (!inside && page[y * SCREEN_WIDTH + x] != (x * 3 + y * 7) % 16) ++stray;
        }
    return stray;
}

// Searches from the right for the first column with a pixel in colour 5, the text colour, and
// gives -1 if there is none. It is meant for a box the editor has redrawn: the pattern and the
// new-entry cursor contain colour 5 too.
int rightmost_text_column(int x0, int y0, int x1, int rows) {
    for (int x = x1; x >= x0; --x)
        for (int y = y0; y < y0 + rows; ++y)
            if (page0_pixel(x, y) == 5) return x;
    return -1;
}

TEST_F(FieldEditorTest, LongTextStaysInsideItsBox) {
    // The box is 61 columns wide, too narrow for the thirty characters, so the editor has to
    // scroll. The maximum of 60 passed below leaves room for the nine inserted ones, and Enter
    // ends each case.
    const int x0 = 100, x1 = 160, y = 200;
    const char* text = "abcdefghijklmnopqrstuvwxyzABCD";
    struct Case {
        const char* what;
        const char* extra_keys;
        bool shows_start;  // the box shows the beginning of the text
    };
    const Case cases[] = {
        {"typed to the end", "", false},
        {"Home", "Home", true},
        {"End after Home", "Home End", false},
        {"Left back to the start", "Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left "
                                   "Left Left Left Left Left Left Left Left Left Left Left Left Left Left Left",
         true},
        {"Right from the start to the end", "Home Right Right Right Right Right Right Right Right Right Right Right "
                                            "Right Right Right Right Right Right Right Right Right Right Right Right "
                                            "Right Right Right Right Right Right Right",
         false},
        {"Backspace from the middle", "Home Right Right Right Right Right Right Right Right Right Right Right Right "
                                      "Backspace Backspace Backspace Backspace Backspace Backspace Backspace",
         false},
        {"inserted at the start", "Home Ins 1 2 3 4 5 6 7 8 9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Painted after SetUp, which clears the page to one colour.
        paint_pattern();
        std::string keys;
        for (const char* p = text; *p != '\0'; ++p) keys += std::string(1, *p) + " ";
        keys += c.extra_keys;
        keys += " Enter";
        type_keys(keys.c_str());
        edit_field(60, x0, y, x1);
        // The font's cell is a row taller than what it inks: the row under
        // the band (a box's bottom edge) keeps its pixels too.
        EXPECT_EQ(stray_pixels(x0, y, x1, y + FIELD_BAND_ROWS - 1), 0) << "no pixel outside the box changes";
        EXPECT_GE(rightmost_text_column(x0, y, x1, FIELD_BAND_ROWS), x0);
        // The reference drawing is unscrolled, so a match means the box shows the text from its
        // first character, and a difference means it has scrolled.
        if (c.shows_start)
            EXPECT_EQ(box_differs_from_text(module_state.edit_buffer, x0, y, x1, FIELD_BAND_ROWS, TEXT_FACE_PLAIN, 1), 0);
        else
            EXPECT_NE(box_differs_from_text(module_state.edit_buffer, x0, y, x1, FIELD_BAND_ROWS, TEXT_FACE_PLAIN, 1), 0)
                << "the box shows a later part of the text";
    }
    // After typing the whole text the cursor ran at the box's right end:
    // the last character ends within the last ten pixels before x_right - 10.
    SetUp();
    paint_pattern();
    std::string keys;
    for (const char* p = text; *p != '\0'; ++p) keys += std::string(1, *p) + " ";
    keys += "Enter";
    type_keys(keys.c_str());
    edit_field(60, x0, y, x1);
    int right = rightmost_text_column(x0, y, x1, FIELD_BAND_ROWS);
    // With x1 at 160 the last inked column must lie in 138..150, which leaves the ten columns of
    // the cursor free on the right.
    EXPECT_LE(right, x1 - 10);
    EXPECT_GE(right, x1 - 22);
}

TEST_F(FieldEditorTest, BoxAtTheScreenEdgeClipsToTheScreen) {
    paint_pattern();
    type_keys("a b c d e f g h i j k l m n o p Enter");
    // From row 340 a band of twelve rows would reach 351, while the check below allows changes
    // only down to 349 and across to column 639. Sixteen characters do not fit the forty columns
    // either, yet the buffer must hold them all, since clipping and scrolling affect only the
    // drawing.
    edit_field(40, 600, 340, 639);
    EXPECT_STREQ(module_state.edit_buffer, "abcdefghijklmnop");
    EXPECT_EQ(stray_pixels(600, 340, 639, 349), 0);
}

}  // namespace
