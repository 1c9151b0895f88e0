// The database status box, the missing-database box and the start-error
// box with its entry prompts, over the standard box (200, 115)-(440, 225).
// Names come from the program's message set, the set's own rows first.
#include "status_boxes.h"

#include "dialog_frames.h"
#include "edition.h"
#include "engine_error.h"
#include "graphics.h"
#include "message_boxes.h"
#include "messages/message_set.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "overlay.h"
#include "question_dialogs.h"
#include "text.h"
#include "trace.h"

// Names every set holds.
const NameRow COMMON_DATABASE_NAMES[] = {
    named(1, line(red("Customer List"))),
    named(2, line(red("Phone List"))),
    named(7, line(red("Calendar"))),
    named(8, line(red("Activity Tickler"))),
    named(60, line(red("Help"))),
    named(70, line(red("Organizer Parameters"))),
    named(80, line(red("Product"))),
};
const int COMMON_DATABASE_NAME_COUNT = sizeof COMMON_DATABASE_NAMES / sizeof COMMON_DATABASE_NAMES[0];

// These names end in a space because joined() sets "Database" directly after them: "Phone List "
// becomes "Phone List Database". The status box gives a name its own line, so the table above
// needs no such space.
const NameRow COMMON_MISSING_NAMES[] = {
    named(1, line(red("Customer List "))),
    named(2, line(red("Phone List "))),
    named(7, line(red("Calendar "))),
    named(8, line(red("Activity Tickler "))),
    named(MISSING_HELP, line(red("Help "))),
    named(MISSING_MONTHS, line(red("Months "))),
};
const int COMMON_MISSING_NAME_COUNT = sizeof COMMON_MISSING_NAMES / sizeof COMMON_MISSING_NAMES[0];

// Special codes every set holds.
const StatusRow COMMON_STATUS_ROWS[] = {
    {DBSTAT_DUPLICATE_CUSTOMER,
     {status_line(FONT_HLV16, 131, line(normal("Selected "), red("Customer"))),
      status_line(FONT_HLV16, 148, line(red("Name "), normal("is already"))),
      status_line(FONT_HLV16, 165, line(normal("in the Database"))), NO_STATUS_LINE}},
    {DBSTAT_DUPLICATE_DATE,
     {status_line(FONT_HLV16, 131, line(normal("Selected "), red("Date"))),
      status_line(FONT_HLV16, 148, line(normal("is already in the"))),
      status_line(FONT_HLV16, 165, line(normal("Database"))), NO_STATUS_LINE}},
    {53,
     {status_line(FONT_HLV16, 131, line(red("Error"), normal(" "), normal("Inserting"))),
      status_line(FONT_HLV16, 148, line(red("Customer Name "), normal("in"))),
      status_line(FONT_HLV16, 165, line(normal("Database"))), NO_STATUS_LINE}},
    {54,
     {status_line(FONT_HLV16, 131, line(red("Error"), normal(" "), normal("Inserting"))),
      status_line(FONT_HLV16, 148, line(red("Name "), normal("in"))),
      status_line(FONT_HLV16, 165, line(normal("Database"))), NO_STATUS_LINE}},
    {55,
     {status_line(FONT_HLV16, 131, line(red("Error"), normal(" "), normal("Inserting"))),
      status_line(FONT_HLV16, 148, line(red("Date "), normal("in"))),
      status_line(FONT_HLV16, 165, line(normal("Database"))), NO_STATUS_LINE}},
    {DBSTAT_SEARCH_ERROR,
     {status_line(FONT_HLV16, 137, line(red("Error"), normal(" "), normal("Searching"))),
      status_line(FONT_HLV16, 159, line(normal("for Key"))), NO_STATUS_LINE, NO_STATUS_LINE}},
    {DBSTAT_RECORD_SIZE,
     {status_line(FONT_HLV16, 137, line(red("Error"), normal(" "), normal("Incorrect"))),
      status_line(FONT_HLV16, 159, line(normal("Record Size"))), NO_STATUS_LINE, NO_STATUS_LINE}},
    {106,
     {status_line(FONT_HLV16, 137, line(red("Error"), normal(" "), normal("Finding"))),
      status_line(FONT_HLV16, 159, line(normal("First Record"))), NO_STATUS_LINE, NO_STATUS_LINE}},
    {107,
     {status_line(FONT_HLV16, 137, line(red("Error"), normal(" "), normal("Finding"))),
      status_line(FONT_HLV16, 159, line(normal("Next Record"))), NO_STATUS_LINE, NO_STATUS_LINE}},
    {DBSTAT_NO_MEMORY,
     {status_line(FONT_HLV16, 128, line(red("Not Enough Memory"))),
      status_line(FONT_HLV16, 143, line(red("for Icon Utilities"))),
      status_line(FONT_BIT5X8, 162, line(normal("Stop All Other WINDOWS Programs"))),
      status_line(FONT_BIT5X8, 172, line(normal("or Use Main Menu Program")))}},
};
const int COMMON_STATUS_ROW_COUNT = sizeof COMMON_STATUS_ROWS / sizeof COMMON_STATUS_ROWS[0];

namespace {

constexpr int CENTRE_X = 320;
// Inside the standard box; the rows above y 128 stay free for the title, which is drawn 3 below
// the box's top.
constexpr int PANEL_X0 = 204, PANEL_Y0 = 128, PANEL_X1 = 436, PANEL_Y1 = 221;

// edition_from is inclusive, edition_below exclusive, and 0 leaves that side open: a row with 3
// and 5 applies in editions 3 and 4 only.
bool name_applies(const NameRow& r, int number) {
    if (r.number != number) return false;
    if (r.edition_from != 0 && get_edition() < r.edition_from) return false;
    if (r.edition_below != 0 && get_edition() >= r.edition_below) return false;
    return true;
}

// The set's name of a number, else the common one, else an empty line.
MessageLine find_name(const NameRow* own, int own_count, const NameRow* common, int common_count, int number) {
    // The first row that applies wins, so one number may have several rows for different editions,
    // and a set can replace a common name by listing the same number.
    for (int i = 0; i < own_count; i++)
        if (name_applies(own[i], number)) return own[i].line;
    for (int i = 0; i < common_count; i++)
        if (name_applies(common[i], number)) return common[i].line;
    // draw_line draws nothing for this, so an unknown number leaves a gap in the box and the rest
    // of it still appears.
    return line();
}

// The common table has no rows for 3 to 6 or 9, so those names can come only from the message set.
MessageLine database_name(int number) {
    return find_name(message_set.database_names, message_set.database_name_count, COMMON_DATABASE_NAMES,
                     COMMON_DATABASE_NAME_COUNT, number);
}

// A set's row replaces the common row of the same code as a whole, not line by line. On nullptr
// the status box builds its wording from the code's digits.
const StatusRow* find_status_row(int code) {
    for (int i = 0; i < message_set.status_row_count; i++)
        if (message_set.status_rows[i].code == code) return &message_set.status_rows[i];
    for (int i = 0; i < COMMON_STATUS_ROW_COUNT; i++)
        if (COMMON_STATUS_ROWS[i].code == code) return &COMMON_STATUS_ROWS[i];
    return nullptr;
}

// FONT_HLV16, used by most rows of the table above, has no test of its own: it takes the last
// branch, as does any font not named here.
void use_font(int font) {
    if (font == FONT_BIT5X8)
        use_title_font();
    else if (font == FONT_HLV13)
        use_prompt_font();
    else if (font == FONT_HLV20)
        use_big_font();
    else
        use_line_font();
}

// A line centred on x 320, piece by piece; empty pieces draw nothing.
void draw_line(const MessageLine& l, int y) {
    TextPiece pieces[LINE_PIECES];
    int count = 0;
    // A null text ends the line, while an empty one is only skipped, so the pieces after it are
    // still drawn and centred without it.
    for (int i = 0; i < LINE_PIECES && l.pieces[i].text != nullptr; i++)
        if (l.pieces[i].text[0] != '\0') pieces[count++] = l.pieces[i];
    if (count > 0) draw_pieces_centred(CENTRE_X, y, pieces, count);
}

// A line of pieces followed by more pieces (a name and "Database").
MessageLine joined(const MessageLine& first, const char* tail) {
    MessageLine out = line();
    int n = 0;
    // Stops one piece early to keep a slot for the tail; a name that fills all LINE_PIECES loses
    // its last piece. An empty name gives the tail alone.
    for (int i = 0; i < LINE_PIECES - 1 && first.pieces[i].text != nullptr; i++) out.pieces[n++] = first.pieces[i];
    out.pieces[n] = normal(tail);
    return out;
}

const char* operation_word(int code) {
    // Below 50 the tens digit is the operation and the units digit the database: 32 is "Closing"
    // for database 2. From 60 to 84 the units digit is the operation and the tens stand for the
    // database: 73 is "Closing" for database 70.
    const int op = code >= 0 && code < 50 ? code / 10 : (code >= 60 && code < 85 ? code % 10 : 0);
    const bool database_code = (code >= 0 && code < 50) || (code >= 60 && code <= 64) ||
                               (code >= 70 && code <= 74) || (code >= 80 && code <= 84);
    if (code == DBSTAT_SEARCH_ERROR) return "Searching";
    if (code == DBSTAT_RECORD_SIZE) return "Incorrect";
    if (code == 106 || code == 107) return "Finding";
    if (code >= 53 && code <= 55) return "Inserting";
    // Catches the codes between and outside the ranges, such as 65 to 69, where the digits name no
    // operation.
    if (!database_code) return "Opening";
    switch (op) {
    case 1: return "Locking";
    case 2: return "Unlocking";
    case 3: return "Closing";
    case 4: return "Creating";
    default: return "Opening";
    }
}

// The database a code names: 1..9, 60, 70, 80, or 0 for none.
int database_of(int code) {
    // A units digit of 0 means no database, so code 20 without a row of its own shows "Error
    // Unlocking" and "Database" with no name between them.
    if (code >= 0 && code < 50) return code % 10;
    if (code >= 60 && code <= 64) return 60;
    if (code >= 70 && code <= 74) return 70;
    if (code >= 80 && code <= 84) return 80;
    return 0;
}

void draw_inner_panel(int colour) {
    gfx_fill_rect(PANEL_X0, PANEL_Y0, PANEL_X1, PANEL_Y1, colour);
    gfx_rect(PANEL_X0, PANEL_Y0, PANEL_X1, PANEL_Y1, BOX_LINE_COLOUR);
    gfx_rect(PANEL_X0 + 1, PANEL_Y0 + 1, PANEL_X1 - 1, PANEL_Y1 - 1, BOX_LINE_COLOUR);
}

// The prompt box's store: the standard area at (0, 0) of page 1.
void save_prompt_area() {
    // There is one such store: a second save before the restore would replace the screen kept by
    // the first.
    gfx_copy_rect(0, STANDARD_BOX_X, STANDARD_BOX_Y, STANDARD_BOX_X1, STANDARD_BOX_Y1, 1, 0, 0);
}
void restore_prompt_area() {
    // The copy lies at (0, 0), so its far corner is the box's extent, (240, 110) for (200,
    // 115)-(440, 225). It must match the corners used by save_prompt_area.
    gfx_copy_rect(1, 0, 0, STANDARD_BOX_X1 - STANDARD_BOX_X, STANDARD_BOX_Y1 - STANDARD_BOX_Y, 0, STANDARD_BOX_X,
                  STANDARD_BOX_Y);
}

void draw_left(int x, int y, const char* text) {
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x, y, text);
}

}  // namespace

namespace {

// The engine's check that found the damage behind a box, once: the trace
// says which rule of the files broke and where the engine saw it.
void trace_damage_found() {
    if (engine_damage.code == 0) return;
    char text[256];
    trace_event("db damage %s", engine_damage_text(text, sizeof text));
    // Without this the next box would trace the same damage again, although it may have another
    // cause.
    engine_damage_clear();
}

}  // namespace

static void show_db_status_body(int code) {
    trace_event("db status %d", code);
    trace_damage_found();
    // Has to precede the save: the notice keeps its screen in the store that
    // save_standard_box_area fills, so saving first would overwrite what the notice must put back.
    close_progress_notice();
    mouse_hide();
    save_standard_box_area();
    beep_twice();
    draw_standard_box("Status Window", BOX_BODY_WHITE);
    const StatusRow* special = find_status_row(code);
    if (special != nullptr) {
        for (const StatusLine& l : special->lines) {
            // A y of 0 marks an unused slot, which lets rows of two or three lines share the
            // four-line layout.
            if (l.y == 0) continue;
            use_font(l.font);
            draw_line(l.line, l.y);
        }
    } else {
        use_line_font();
        draw_line(line(red("Error"), normal(" "), normal(operation_word(code))), 131);
        // Code 32 with no row of its own reads "Error Closing", "Phone List", "Database", if the
        // set keeps the common name. From 85 up database_of gives 0 and the last line is left out
        // too, so only the first line shows.
        const int database = database_of(code);
        if (database != 0) draw_line(database_name(database), 148);
        if (code < 85) draw_line(line(normal("Database")), 165);
    }
    mouse_show();
    // Draws just the button and hint into this box and leaves the restore to the caller. The
    // answer is dropped, since a click, Esc or another key all simply close the box.
    ask_choice(ASK_ANY_KEY, 30);
    restore_standard_box_area();
}

// The box keeps the screen's editing context (overlay.h).
void show_db_status(int code) {
    Overlay kept;
    overlay_begin(kept);
    show_db_status_body(code);
    overlay_end(kept);
}

static void show_db_missing_body(int number) {
    trace_event("db missing %d", number);
    trace_damage_found();
    close_progress_notice();
    mouse_hide();
    save_standard_box_area();
    beep_twice();
    draw_standard_box("Status Window", BOX_BODY_WHITE);
    use_prompt_font();
    draw_line(line(red("Error "), normal("Opening")), 131);
    const MessageLine name = find_name(message_set.missing_names, message_set.missing_name_count,
                                       COMMON_MISSING_NAMES, COMMON_MISSING_NAME_COUNT, number);
    // A number without a name still gives a readable line, "Database" alone.
    draw_line(joined(name, "Database"), 148);
    draw_line(line(normal("Database Doesn't Exist")), 165);
    mouse_show();
    ask_choice(ASK_ANY_KEY, 30);
    restore_standard_box_area();
}

// The box keeps the screen's editing context (overlay.h).
void show_db_missing(int number) {
    Overlay kept;
    overlay_begin(kept);
    show_db_missing_body(number);
    overlay_end(kept);
}

// Does three jobs by code: the two closing codes only put a saved area back, the prompt codes draw
// an entry box and return with it still up, and the rest show an error, wait for an answer and
// restore the screen themselves. After a prompt, a call with PROMPT_CLOSE is what removes the box.
static void show_start_error_body(int code) {
    trace_event("start error %d", code);
    // The closing codes differ in the store they read: this one the standard box's, PROMPT_CLOSE
    // the copy on page 1. Both must leave before anything is saved or drawn.
    if (code == PROMPT_CLOSE_STANDARD) {
        restore_standard_box_area();
        return;
    }
    if (code == PROMPT_CLOSE) {
        restore_prompt_area();
        return;
    }
    // A range test, so any prompt code has to lie between these two constants.
    const bool prompt = code >= PROMPT_AREA_CODE && code <= PROMPT_MILES_REDRAW;
    // An error box saves the standard area in place, where a progress
    // notice's store is; the prompts keep theirs at (0, 0).
    if (!prompt) close_progress_notice();
    mouse_hide();
    // On a redraw the box is already up: saving now would store the box as its own background, and
    // closing it would bring it back.
    if (code != PROMPT_MILES_REDRAW) {
        if (prompt)
            save_prompt_area();
        else
            save_standard_box_area();
        beep_twice();
        draw_box_frame(STANDARD_BOX_X, STANDARD_BOX_Y, STANDARD_BOX_EXTRA_WIDTH, STANDARD_BOX_EXTRA_HEIGHT,
                       prompt ? BOX_BODY_GREY : BOX_BODY_WHITE);
    }
    // The inner panel and the title belong to the codes up to 199; a code
    // above 201 keeps the bare standard box.
    if (code <= PROMPT_MILES_REDRAW) {
        draw_inner_panel(prompt ? BOX_GREY : BOX_WHITE);
        draw_box_title(prompt ? "Action Window" : "Status Window", STANDARD_BOX_Y + 3);
    }

    if (prompt) {
        beep_twice();
        use_prompt_font();
        draw_line(line(normal("Please Enter Your")), 137);
        if (code == PROMPT_AREA_CODE) {
            draw_line(line(normal("Local Area Code")), 159);
        } else if (message_set.mileage_prompts != 0) {
            // Any prompt other than the area code and the rate takes the "Miles" wording. With
            // mileage_prompts 0 only "Please Enter Your" is drawn.
            if (code == PROMPT_RATE) {
                draw_line(line(normal("Personal Car Mileage "), normal("Rate")), 159);
                use_prompt_font();
                // Only the fixed signs of the entry are drawn; nothing is read from the keyboard
                // here.
                draw_left(283, 181, "$ .");
            } else {
                draw_line(line(normal("Personal Car Mileage ")), 159);
                use_prompt_font();
                draw_left(335, 181, "Miles");
            }
        }
        mouse_show();
        // Leaves without a restore, so the prompt stays on screen after the call.
        return;
    }

    // The main menu program (0) or a module's program (1..9) did not start;
    // any other number shows the module lines around an empty name.
    use_line_font();
    draw_line(line(red("Error "), normal("Starting the")), 131);
    if (code == START_ERROR_MAIN_MENU) {
        draw_line(line(red("Sales TAVRO Organizer")), 148);
        draw_line(line(normal("Main Menu")), 165);
    } else {
        // Modules share their numbers with the databases, so 7 reads "Calendar" and then
        // "Program".
        if (code >= 1 && code <= 9) draw_line(database_name(code), 148);
        draw_line(line(normal("Program")), 165);
    }
    mouse_show();
    ask_choice(ASK_ANY_KEY, 30);
    restore_standard_box_area();
}

// The box keeps the screen's editing context (overlay.h).
void show_start_error(int code) {
    Overlay kept;
    overlay_begin(kept);
    show_start_error_body(code);
    overlay_end(kept);
}
