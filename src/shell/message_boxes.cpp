// The numbered message boxes: the rows every message set holds, and
// show_message, which finds a number's row (the program's set first, then
// the common rows), draws the box and its lines, and ends it by the row's
// ending.
#include "message_boxes.h"

#include "dialog_frames.h"
#include "edition.h"
#include "messages/message_set.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "overlay.h"
#include "progress.h"
#include "question_dialogs.h"
#include "trace.h"

// Runs a numbered box from lookup to dismissal. show_message wraps show_message_body in an
// Overlay; the body takes down any progress notice, saves the screen under the new box, finds the
// row and draws its lines through a layout and a hook. It then either leaves a progress box up or
// waits in ask_choice and puts the screen back. message_box_state carries the saved rectangle and
// the progress flag from one call to the next, while answer_word both picks a question's row and
// receives the button pressed.
MessageBoxState message_box_state;

// Lines of the families whose name the set gives: a set with no name for a
// number of the family shows the other lines around an empty name line.
const MessageRow COMMON_MESSAGES[] = {
    row(1, LAYOUT_ILLEGAL, END_NOTICE, line(red("Illegal Input"))),
    row(0, LAYOUT_ILLEGAL_DATE, END_NOTICE, line(red("Illegal Input")),
        line(normal("Type "), red("\"CR\""), normal(" To")), line(red("Exit "), normal("Date Selection"))),
    row(2, LAYOUT_ILLEGAL_DATE, END_NOTICE, line(red("Illegal Input")),
        line(normal("Type "), red("\"CR\""), normal(" To")), line(red("Exit "), normal("Date Selection"))),
    notice(3, line(normal("Please Select a")), line(red("Customer "), normal("First"))),
    notice(4, line(normal("Please Select a")), line(red("Day "), normal("First"))),

    // The confirm question, by answer_word.
    with_answer(row(5, LAYOUT_QUESTION_TWO, END_SAVE_EXIT,
                    line(red("Save "), normal("or "), red("Exit"), normal(" ?")),
                    line(normal("(Exit Does Not Save Input)"))),
                ANSWER_ASK_SAVE_EXIT),
    with_answer(row(5, LAYOUT_QUESTION_TWO, END_SAVE_PRINT,
                    line(red("Save "), normal("or "), red("Print"), normal(" ?")),
                    line(normal("(Save Also Prints Input)"))),
                ANSWER_ASK_SAVE_PRINT),
    with_answer(row(5, LAYOUT_QUESTION_THREE, END_YES_NO, line(normal("Are You Sure")),
                    line(normal("That You Want to")), line(red("Delete "), normal("This Entry ?"))),
                ANSWER_ASK_DELETE),
    with_answer(row(55, LAYOUT_QUESTION_THREE, END_YES_NO, line(normal("Report "), normal("for this Date")),
                    line(normal("Already in Database")),
                    line(red("Replace This "), normal("Report "), normal("?"))),
                ANSWER_ASK_DELETE),
    with_answer(row(650, LAYOUT_QUESTION_THREE, END_YES_NO, line(normal("Schedule "), normal("for this Date")),
                    line(normal("Already in Database")),
                    line(red("Replace This "), normal("Schedule "), normal("?"))),
                ANSWER_ASK_DELETE),

    // Creating ... Database.
    creating(6, line()),
    creating(30, line(red("Customer List"))),
    creating(31, line(red("Phone List"))),
    creating(32, line()),
    creating(33, line()),
    creating(34, line()),
    creating(35, line()),
    creating(36, line(red("Calendar"))),
    creating(37, line(red("Activity Tickler"))),

    // Program Not Installed.
    not_installed(300, line(red("Customer List"))),
    not_installed(301, line(red("Phone List"))),
    not_installed(302, line()),
    not_installed(303, line()),
    not_installed(304, line()),
    not_installed(305, line()),
    not_installed(306, line(red("Calendar"))),
    not_installed(307, line(red("Activity Tickler"))),
    not_installed(308, line()),

    // Select an Entry with ... Displayed.
    // 311 (an order) and 312 (a report) are rows of the sets that hold
    // them; elsewhere they are numbers no family holds.
    select_entry(309, "a ", "Name "),
    select_entry(310, "a ", "Date "),
    select_entry(313, "a ", "Product "),
    error_box(316, line(normal("Not a")), line(red("Product "), normal("Field"))),

    // Nothing on file.
    with_beeps(notice(7, line(normal("No "), red("Information "), normal("on")),
                      line(red("File "), normal("for Selection")))),
    none_on_file(364, line(normal("No "), red("Products"))),
    none_on_file(365, line(normal("No "), red("Calendar Dates"))),
    none_on_file(366, line(normal("No "), red("Tickler Dates"))),
    none_for_action(359, "Customers", "Editing"),
    none_for_action(360, "Customers", ""),
    none_for_action(361, "Customers", ""),
    none_for_action(362, "Customers", ""),
    none_for_action(363, "Customers", ""),
    none_for_action(367, "Products", "Editing"),
    none_for_action(368, "Products", "Printing"),
    none_for_action(369, "Products", "Transfering"),
    with_hook(row(398, LAYOUT_EMPTY, END_NOTICE), HOOK_NO_ENTRIES),
    with_hook(row(399, LAYOUT_EMPTY, END_NOTICE), HOOK_NO_ENTRIES),
    with_hook(row(500, LAYOUT_EMPTY, END_NOTICE), HOOK_NO_ENTRIES),

    // Loading the ... Database.
    loading_database(81, line(red("Customer List"))),
    loading_database(82, line(red("Phone List"))),
    loading_database(83, line()),
    loading_database(84, line()),
    loading_database(85, line()),
    loading_database(86, line(red("Activity Tickler"))),
    loading_database(87, line(red("Calendar"))),
    loading_database(88, line()),
    loading_database(89, line()),
    loading_database(90, line(red("Product"))),
    loading_database(91, line()),
    loading_database(98, line()),

    // Loading ... Selection Menu.
    loading_menu(9, line(normal("Loading "), red("Phone List")), line(normal("Customer"))),
    loading_menu(10, line(normal("Loading ")), line()),
    loading_menu(11, line(normal("Loading ")), line()),
    loading_menu(12, line(normal("Loading ")), line()),
    loading_menu(13, line(normal("Loading ")), line(red("Report "), normal("Date"))),
    loading_menu(14, line(normal("Loading "), red("Activity Tickler")), line(normal("Date"))),
    loading_menu(25, line(normal("Loading ")), line()),
    loading_menu(95, line(normal("Loading "), red("Calendar")), line()),
    loading_menu(96, line(normal("Loading ")), line()),

    // Returning To ... Main Menu, Loading the ... Main Menu / Select Date Menu.
    returning(15, line()),
    returning(16, line()),
    returning(17, line()),
    returning(18, line()),
    returning(19, line()),
    returning(20, line()),
    returning(21, line(red("Calendar"))),
    returning(22, line(red("Activity Tickler"))),
    returning(97, line()),
    returning(99, line()),
    returning(406, line()),
    returning(407, line()),
    loading_main(23, line(red("Calendar"))),
    loading_main(24, line(red("Activity Tickler"))),
    loading_main(26, line(red("Phone Dialing"))),
    loading_date_menu(400, line()),
    loading_date_menu(401, line()),
    loading_date_menu(402, line()),
    loading_date_menu(403, line(red("Calendar"))),
    loading_date_menu(404, line(red("Activity Tickler"))),
    loading_date_menu(405, line()),
};
// Counted from the table, so a new row needs no other change. Its place matters only against rows
// of the same number, as the first that applies is taken.
const int COMMON_MESSAGE_COUNT = sizeof COMMON_MESSAGES / sizeof COMMON_MESSAGES[0];

namespace {

struct LineSlot {
    int font;     // FONT_ index
    // 0 marks the slot as unused: draw_row_lines skips it, and a line the row holds there is not
    // drawn.
    int y;        // offset from the box top
    int heading;  // 1: drawn twice one pixel apart
};
// One slot for each line of a row, matched by index: slots[1] places lines[1]. The entries of
// LAYOUTS must stand in the order of the LAYOUT_ numbers, since r.layout is used directly as the
// index.
struct MessageLayout {
    LineSlot slots[MESSAGE_LINES];
};

// By LAYOUT_ number.
constexpr MessageLayout LAYOUTS[LAYOUT_COUNT] = {
    {{{FONT_HLV16, 0, 0}, {FONT_HLV16, 0, 0}, {FONT_HLV16, 0, 0}}},
    {{{FONT_HLV16, 16, 0}, {FONT_HLV16, 32, 0}, {FONT_HLV16, 48, 0}}},
    {{{FONT_HLV16, 22, 0}, {FONT_HLV16, 44, 0}, {FONT_HLV16, 0, 0}}},
    {{{FONT_HLV20, 13, 1}, {FONT_HLV16, 33, 0}, {FONT_HLV16, 50, 0}}},
    {{{FONT_HLV20, 31, 1}, {FONT_HLV16, 0, 0}, {FONT_HLV16, 0, 0}}},
    {{{FONT_HLV20, 14, 1}, {FONT_HLV13, 33, 0}, {FONT_HLV13, 50, 0}}},
    {{{FONT_HLV13, 22, 0}, {FONT_HLV13, 44, 0}, {FONT_HLV13, 0, 0}}},
    {{{FONT_HLV13, 16, 0}, {FONT_HLV13, 32, 0}, {FONT_HLV13, 48, 0}}},
};

constexpr int BOX_X = STANDARD_BOX_X;
constexpr int BOX_X1 = STANDARD_BOX_X1;
// Distance from the top edge to the bottom edge; added to a lowered top, it moves saved_y1 down by
// the same amount.
constexpr int BOX_HEIGHT = STANDARD_BOX_Y1 - STANDARD_BOX_Y;
constexpr int CENTRE_X = 320;

// A row fits when its number matches and each condition it sets holds; 0 means the condition is
// not set. edition_from itself is included and edition_below is not, so two rows split at the same
// edition never both apply. Question 5 with answer_word 83 passes over the rows for 81 and 181 and
// takes the Delete one.
bool row_applies(const MessageRow& r, int number) {
    if (r.number != number) return false;
    if (r.answer != 0 && r.answer != module_state.answer_word) return false;
    if (r.module != 0 && r.module != module_state.module_id) return false;
    if (r.edition_from != 0 && get_edition() < r.edition_from) return false;
    if (r.edition_below != 0 && get_edition() >= r.edition_below) return false;
    return true;
}

// The first match wins, and the program's set is searched before the common rows, so a set
// replaces a common row by holding one of the same number. With the full set, 364 in the expense
// module gives the expense wording; in another module those rows fail and the common "No Products"
// is found. Null when nothing fits.
const MessageRow* find_message_row(int number) {
    for (int i = 0; i < message_set.message_count; i++)
        if (row_applies(message_set.messages[i], number)) return &message_set.messages[i];
    for (int i = 0; i < COMMON_MESSAGE_COUNT; i++)
        if (row_applies(COMMON_MESSAGES[i], number)) return &COMMON_MESSAGES[i];
    return nullptr;
}

// The pieces end at the first null text or after LINE_PIECES, so a full line needs no end mark. An
// empty string does not end the line: it is counted here and dropped in draw_line.
int piece_count(const MessageLine& l) {
    int n = 0;
    while (n < LINE_PIECES && l.pieces[n].text != nullptr) n++;
    return n;
}

// Selects a line's font as the boxes use it.
void use_font(int font) {
    // FONT_HLV16 has no test of its own; it and any other number take the last branch.
    if (font == FONT_HLV20)
        use_big_font();
    else if (font == FONT_HLV13)
        use_prompt_font();
    else
        use_line_font();
}

// A line centred on x 320, piece by piece; empty pieces draw nothing.
void draw_line(const MessageLine& l, int y, int heading) {
    // Only the first count entries are filled and read. Empty pieces are dropped before the
    // heading test, so a heading with one piece of text and one empty piece still counts as a
    // single piece.
    TextPiece pieces[LINE_PIECES];
    int count = 0;
    for (int i = 0; i < piece_count(l); i++)
        if (l.pieces[i].text[0] != '\0') pieces[count++] = l.pieces[i];
    if (count == 0) return;
    // draw_heading_twice takes one text, so a heading of several pieces goes on to the centred
    // drawing and is drawn once.
    if (heading != 0 && count == 1) {
        draw_heading_twice(CENTRE_X, y, pieces[0].text, pieces[0].colour, pieces[0].colour);
        return;
    }
    draw_pieces_centred(CENTRE_X, y, pieces, count);
}

// The lines of 398, 399 and 500: "No " + noun + " on File" or " selected",
// "for " + the action of mode_word.
void draw_no_entries_text(int number, int x, int y) {
    (void)x;
    // 398 and 399 have already beeped in show_message_body, whose range ends at 399; 500 lies
    // outside it and gets its beeps here.
    beep_twice();
    use_big_font();
    // The offsets 13, 33 and 50 are those of the fourth LAYOUTS entry; change them together to
    // keep the boxes alike.
    draw_heading_twice(CENTRE_X, y + 13, "Error", BOX_RED, BOX_RED);
    const char* noun = "";
    if (number == 398) {
        noun = "Number";
    } else if (number == 399) {
        noun = "Names";
    } else {
        // Of the three numbers only 500 takes its noun from the running module.
        switch (module_state.module_id) {
        case MODULE_CUSTOMER_LIST: noun = "Customers"; break;
        case MODULE_ORDERS_QUOTES:
            noun = message_box_state.order_quote_kind == 1   ? "Orders"
                   : message_box_state.order_quote_kind == 2 ? "Quotes"
                                                             : "Products";
            break;
        case MODULE_SALES_CALL_REPORT: noun = "Reports"; break;
        case MODULE_EXPENSE: noun = get_edition() >= EDITION_PERSONAL ? "Journals" : ""; break;
        case MODULE_CALENDAR:
        case MODULE_ACTIVITY_TICKLER: noun = "Dates"; break;
        case MODULE_SALES_CYCLE_PLANNER: noun = "Plans"; break;
        default: break;
        }
    }
    use_line_font();
    if (number == 500)
        draw_line(line(normal("No "), red(noun), normal(" selected")), y + 33, 0);
    else
        draw_line(line(normal("No "), red(noun), normal(" on "), red("File")), y + 33, 0);
    // Any mode but print and dial reads as editing. 398 in MODE_DIAL gives "No Number on File",
    // then "for Dialing".
    const char* action = module_state.mode_word == MODE_PRINT  ? "Printing"
                         : module_state.mode_word == MODE_DIAL ? "Dialing"
                                                               : "Editing";
    draw_line(line(normal("for "), red(action)), y + 50, 0);
}

// Places each line of the row by the slot of the same index, with top as the box's upper edge on
// the screen. The row's hook runs last, so what it draws lies over the lines.
void draw_row_lines(const MessageRow& r, int number, int top) {
    // A layout number outside the table falls back to LAYOUT_EMPTY, so the index stays within
    // LAYOUTS.
    const MessageLayout& layout = LAYOUTS[r.layout >= 0 && r.layout < LAYOUT_COUNT ? r.layout : LAYOUT_EMPTY];
    for (int i = 0; i < MESSAGE_LINES; i++) {
        const LineSlot& slot = layout.slots[i];
        if (slot.y == 0) continue;
        use_font(slot.font);
        draw_line(r.lines[i], top + slot.y, slot.heading);
    }
    switch (r.hook) {
    case HOOK_RANGE:
        // Gets the number as well, because one routine draws 420 to 425; 314 and 315 have routines
        // of their own.
        message_text_hook(BOX_X, top, number);
        break;
    case HOOK_ERROR_314:
        error_314_text_hook(BOX_X, top);
        break;
    case HOOK_ERROR_315:
        error_315_text_hook(BOX_X, top);
        break;
    case HOOK_NOT_PARTICIPANT:
        not_participant_text_hook(BOX_X, top);
        break;
    case HOOK_NO_ENTRIES: draw_no_entries_text(number, BOX_X, top); break;
    default: break;
    }
}

// saved_x1 doubles as the mark that a box has saved something: it starts at 0 in static storage,
// and show_message_body sets it to BOX_X1. The rectangle is kept after the restore, so a second
// call uses the same one.
void restore_saved_area() {
    MessageBoxState& s = message_box_state;
    if (s.saved_x1 == 0)
        restore_standard_box_area();
    else
        restore_screen_area(s.saved_x0, s.saved_y0, s.saved_x1, s.saved_y1);
}

// END_NOTICE falls to the default and waits for any key. END_PROGRESS does not arrive here, as
// show_message_body returns before asking.
int ask_kind_of(int ending) {
    switch (ending) {
    case END_YES_NO: return ASK_YES_NO;
    case END_SAVE_EXIT: return ASK_SAVE_EXIT;
    case END_SAVE_PRINT: return ASK_SAVE_PRINT;
    default: return ASK_ANY_KEY;
    }
}

}  // namespace

// answer_word is read by the row lookup and overwritten with the answer, so it must be set anew
// before each question. After a Yes it holds 97; asking 5 again without setting it finds no row
// and shows a box with no lines and no buttons.
static void show_message_body(int number) {
    trace_event("message %d", number);
    // Needs no row and draws no box. It restores whether or not progress_up is set, unlike
    // close_progress_notice.
    if (number == MSG_CLOSE) {
        message_box_state.progress_up = 0;
        restore_saved_area();
        return;
    }
    // Must come before the saved_ fields are rewritten below, since it restores by the old
    // notice's rectangle, which may lie at another height.
    close_progress_notice();
    // The pointer is hidden while the box is drawn.
    mouse_hide();
    // The saved area, frame, title, lines and buttons are all placed from top, so the lowering is
    // decided only here.
    const int top = STANDARD_BOX_Y + (module_state.field_code == FIELD_CODE_IMPORT_PROMPT ? MESSAGE_BOX_LOWER : 0);
    MessageBoxState& s = message_box_state;
    s.saved_x0 = BOX_X;
    s.saved_y0 = top;
    s.saved_x1 = BOX_X1;
    s.saved_y1 = top + BOX_HEIGHT;
    save_screen_area(s.saved_x0, s.saved_y0, s.saved_x1, s.saved_y1);
    // Both ends of each range count, and 300 lies outside. A row with extra_beeps beeps whatever
    // its number, in addition to this.
    if ((number >= 0 && number <= 2) || (number >= 301 && number <= 399)) beep_twice();
    draw_box_frame(BOX_X, top, STANDARD_BOX_EXTRA_WIDTH, STANDARD_BOX_EXTRA_HEIGHT, BOX_BODY_WHITE);
    draw_box_title(number == MSG_NO_INFORMATION || number == 8 ? "Status Window" : "Action Window", top + 3);

    const MessageRow* r = find_message_row(number);
    if (r != nullptr) {
        if (r->extra_beeps != 0) beep_twice();
        draw_row_lines(*r, number, top);
    }
    // A number with no fitting row still gets its frame and title, waits for a key and leaves
    // answer_word alone.
    const int ending = r != nullptr ? r->ending : END_NOTICE;
    // A progress box leaves without waiting or restoring; progress_up is what lets the next box
    // take it down. The pointer hidden above has to be shown on this way out too.
    if (ending == END_PROGRESS) {
        draw_please_wait(top);
        wait_hourglass();
        s.progress_up = 1;
        mouse_show();
        return;
    }
    mouse_show();
    // The buttons and the hint move down with the box: ask_choice's button
    // row lies height / 2 below its middle.
    const int result = ask_choice(ask_kind_of(ending), 30 + 2 * (top - STANDARD_BOX_Y));
    // A notice must not change answer_word. For a question, any result but CHOICE_FIRST counts as
    // the second button: Exit, Print or No.
    if (ending != END_NOTICE)
        module_state.answer_word = result == CHOICE_FIRST ? ANSWER_FIRST_BUTTON : ANSWER_SECOND_BUTTON;
    restore_saved_area();
}

// The box keeps the screen's editing context (overlay.h).
void show_message(int number) {
    // The body can end in three places; with begin and end kept out here, each of them passes
    // overlay_end. For a progress box that happens while the box is still up.
    Overlay kept;
    overlay_begin(kept);
    show_message_body(number);
    overlay_end(kept);
}

// Does nothing when no notice is up, so callers need not check first and a second call has no
// effect.
void close_progress_notice() {
    if (message_box_state.progress_up == 0) return;
    message_box_state.progress_up = 0;
    restore_saved_area();
}

// Clears only the flag, so the next box paints nothing back before it saves the screen; the saved
// rectangle itself stays as it was.
void forget_progress_notice() { message_box_state.progress_up = 0; }

// With the base of 14 given in the header, module 4 shows 18, the forecaster's row. Module 9 would
// reach 23, the common row that loads the Calendar main menu, so the planner has a number of its
// own.
void show_returning_message(int module) {
    fill_work_area(3, 1);
    int number = MSG_RETURNING_BASE + module;
    if (module == MODULE_ORDERS_QUOTES) {
        // Only 2 and 3 are told apart; any other kind, the initial 0 included, gives the orders
        // notice.
        const int kind = message_box_state.order_quote_kind;
        number = kind == 2 ? MSG_RETURNING_QUOTES : kind == 3 ? MSG_RETURNING_PRODUCTS : MSG_RETURNING_ORDERS;
    } else if (module == MODULE_SALES_CYCLE_PLANNER) {
        number = MSG_RETURNING_PLANNER;
    }
    show_message(number);
}
