// The personal information screen shown before every weekly printout:
// the employee's name, number, department or cost number and office,
// read from EXPENINF.TDB (layout in personal_info.h), edited field by
// field, and saved (F2), used once (F9) or left (Esc).
#include "personal_info.h"

#include <cstddef>
#include <cstring>

#include "colours.h"
#include "dialog_frames.h"
#include "expense_calls.h"
#include "expense_main.h"
#include "expense_storage.h"
#include "field_editor.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "open_for_writing.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "progress.h"
#include "record_fields.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text.h"

// Lets the user check and change four text fields before a printout, one field at a time.
// edit_personal_info drives it: it blanks personal_info_image, fills it from the first stored
// record, then passes the fields through module_state.edit_buffer and back. The image is the
// shared state, which the drawing reads, take_field_text changes and save_record stores. How the
// user left goes back to the caller in mode_word. Database failures end in personal_info_failed,
// which does not return, so the code after a check can count on an open, locked database.
PersonalInfoRecord personal_info_image;

namespace {

constexpr int X0 = 115, Y0 = 115;
constexpr int ROW_STEP = 45;
constexpr int BOX_X0 = 245, BOX_X1 = 525;
constexpr int VALUE_X = 247;
// The text area ends at 247 + 277 = 524, which is FIELD_RIGHT and one pixel inside the box edge at
// 525, so these values change together.
constexpr int VALUE_WIDTH = 277;
constexpr int FIELD_RIGHT = 524;
constexpr int BAND_GREY = 7;
constexpr int CAPTION_SET_PERSONAL = 22;
constexpr int HELP_X = 535, MOUSE_HELP_X = 585, ON_CAP_X = 585;
constexpr int CAP_SWITCH_OFF = 5;
// EXPENINF.TDB reports its failures with the expense database's number and insert code, so the
// status shown does not tell the two files apart.
constexpr int DBSTAT_PERSONAL_INSERT = DBSTAT_EXPENSE_INSERT;
// Indexed by field number from 1, so entry 0 only fills the place. The limits stay below the field
// sizes with room for the NUL: 29 of 31 bytes, 14 of 16.
constexpr int MAX_LENGTHS[5] = {0, 29, 14, 14, 29};
constexpr const char* LABELS[4] = {"Your Name:", "Employee #:", "Dept. or Cost #:", "Office:"};

// Copies at most max characters of text (up to its NUL) and ends dest
// with NUL; dest holds max + 1 bytes.
void copy_text(char* dest, const char* text, size_t max) {
    // strnlen stops at max, so a text without a NUL in its first max bytes is cut there and not
    // read further.
    const size_t length = strnlen(text, max);
    std::memcpy(dest, text, length);
    dest[length] = '\0';
}

// Fields count from 1: with y0 = 115 they stand at 115, 160, 205 and 250.
int row_y(int y0, int field) { return y0 + ROW_STEP * (field - 1); }

void use_body_font(int colour, int background) {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, background);
}

// Callers pass the open handle to have it closed before the status is shown, and null when the
// open failed or db_close was already tried, so no handle is closed twice.
[[noreturn]] void personal_info_failed(Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    expense_hand_back(1);
}

// The stored record whose name sorts first into the image; false when
// there is none (no file, or an empty one).
bool read_stored_record() {
    Database* db = db_open(PERSONAL_INFO_FILE, "r", PERSONAL_INFO_FIELD_COUNT, PERSONAL_INFO_FIELDS);
    if (db == nullptr) {
        // A missing file just means that nothing is stored yet; any other reason for a failed open
        // ends the screen.
        if (engine_error != ENGINE_E_MISSING) personal_info_failed(nullptr, DBSTAT_OPENING + EXPENSE_DB_NUMBER);
        return false;
    }
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) personal_info_failed(db, DBSTAT_LOCKING + EXPENSE_DB_NUMBER);
    bool read = false;
    if (db_first(db, 0) == 0) {
        // Fields are read into a local record first, so a read that fails halfway leaves the image
        // blank, as edit_personal_info set it.
        PersonalInfoRecord record{};
        read = read_record_fields(db, &record, PERSONAL_INFO_FIELD_COUNT, PERSONAL_INFO_FIELDS);
        if (read) personal_info_image = record;
    }
    if (db_close(db) != 0) personal_info_failed(nullptr, DBSTAT_CLOSING + EXPENSE_DB_NUMBER);
    return read;
}

// F2: the record stored under its name, replacing a record of that name.
void save_record() {
    int status = 0;
    Database* db = open_for_writing(WritableDatabase{PERSONAL_INFO_FILE, PERSONAL_INFO_RECORD_SIZE,
                                                     PERSONAL_INFO_FIELD_COUNT, PERSONAL_INFO_FIELDS,
                                                     EXPENSE_DB_NUMBER, 0},
                                    &status);
    if (db == nullptr) personal_info_failed(nullptr, status);
    if (lock_with_retry(db, DB_LOCK_WRITE_WAIT) != 0) personal_info_failed(db, DBSTAT_LOCKING + EXPENSE_DB_NUMBER);
    // The name is a unique key, so a stored name makes the insert fail with DB_E_DUPLICATE; the
    // old record is then found, deleted and inserted anew. Saving under a changed name adds a
    // record and leaves the earlier one.
    if (db_insert(db, &personal_info_image) != 0) {
        if (engine_error != DB_E_DUPLICATE) personal_info_failed(db, DBSTAT_PERSONAL_INSERT);
        if (db_find(db, 0, personal_info_image.name) != 1 || db_delete_current(db) != 0 ||
            db_insert(db, &personal_info_image) != 0)
            personal_info_failed(db, DBSTAT_PERSONAL_INSERT);
    }
    if (db_close(db) != 0) personal_info_failed(nullptr, DBSTAT_CLOSING + EXPENSE_DB_NUMBER);
}

void take_field_text(int field) {
    char* stored = personal_info_field(&personal_info_image, field);
    const int size = personal_info_field_size(field);
    // Clearing the whole field first keeps the tail of a longer earlier text out of the stored
    // record.
    std::memset(stored, 0, static_cast<size_t>(size));
    copy_text(stored, module_state.edit_buffer, static_cast<size_t>(size) - 1);
}

void draw_top_icons() {
    ModuleState& s = module_state;
    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_X, ICON_ROW_Y);
    if (s.key_icon_switch == KEY_ICONS_OFF) {
        gfx_fill_rect(11, 290, 629, 339, BAND_GREY);
        draw_help_icon(ICON_NORMAL, HELP_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_ON, ON_CAP_X, ICON_BAND_Y);
    } else {
        draw_key_cap_icon(CAP_SWITCH_OFF, HELP_X, ICON_ROW_Y);
        draw_key_icon_captions(CAPTION_SET_PERSONAL);
    }
}

}  // namespace

int fitting_characters(const char* text, int width) {
    // With width 20 and characters 6 pixels wide, used grows 7, 14, 21; the third passes 20, so
    // the result is 2. An empty text gives 0.
    int used = 0, count = 0;
    for (const char* c = text; *c != '\0'; c++) {
        const char one[2] = {*c, '\0'};
        used += text_width(one) + 1;
        if (used > width) break;
        count++;
    }
    return count;
}

// Leaves the pointer hidden; edit_personal_info shows it again once the stored values are drawn
// too.
void draw_personal_info_screen(int x0, int y0) {
    ModuleState& s = module_state;
    hide_pointer();
    fill_work_area(BAND_GREY, 1);
    const char* title = " Print Expense Report Personal Information ";
    text_set_font(&s.fonts[FONT_HLV16]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    draw_button_frame(315, 65, text_width(title));
    text_set_font(&s.fonts[FONT_HLV16]);
    draw_text_centred(320, 65, title, TITLE_COLOUR);
    for (int field = 1; field <= PERSONAL_INFO_FIELD_COUNT; field++) {
        const int y = row_y(y0, field);
        use_body_font(LINE_COLOUR, TEXT_NO_BACKGROUND);
        // The label is drawn twice, first in the line colour one pixel to the left, which gives
        // the white text a dark edge.
        text_draw(x0 - 1, y, LABELS[field - 1]);
        text_set_colour(WHITE, TEXT_NO_BACKGROUND);
        text_draw(x0, y, LABELS[field - 1]);
        gfx_fill_rect(BOX_X0, y, BOX_X1, y + 14, WHITE);
        gfx_rect(BOX_X0, y, BOX_X1, y + 14, LINE_COLOUR);
    }
    draw_top_icons();
}

void draw_personal_info_values(int which, int x0, int y0) {
    (void)x0;
    hide_pointer();
    for (int field = 1; field <= PERSONAL_INFO_FIELD_COUNT; field++) {
        if (which != 0 && which != 10 + field) continue;
        const int y = row_y(y0, field);
        if (which != 0) {
            // Just the inside is wiped, so the outline stays. With which = 0 nothing is wiped, so
            // the boxes must be freshly drawn.
            gfx_fill_rect(BOX_X0 + 1, y + 1, BOX_X1 - 1, y + 13, WHITE);
        }
        use_body_font(LINE_COLOUR, TEXT_NO_BACKGROUND);
        char shown[PERSONAL_NAME_SIZE] = {};
        copy_text(shown, personal_info_field(&personal_info_image, field),
                  static_cast<size_t>(personal_info_field_size(field)) - 1);
        // Only the local copy is cut to the box; the image keeps the full text for saving and
        // printing.
        shown[fitting_characters(shown, VALUE_WIDTH)] = '\0';
        text_draw(VALUE_X, y, shown);
    }
}

void edit_personal_info() {
    ModuleState& s = module_state;
    set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
    s.module_id = MODULE_PERSONAL_INFO;
    personal_info_image = PersonalInfoRecord{};
    draw_personal_info_screen(X0, Y0);
    s.field_code = FIELD_PERSONAL_INFO;
    s.field_box_mode = FIELD_BOX_F6_ENDS;

    const int mode_before = s.mode_word;
    const bool stored = read_stored_record();
    if (stored) {
        draw_personal_info_values(0, X0, Y0);
        s.mode_word = MODE_EDIT;
    }
    char help_before[4];
    // The number is three digits and a NUL, hence 4 bytes; the caller's help screen is put back at
    // the end.
    std::memcpy(help_before, s.help_screen_number, sizeof help_before);
    std::memcpy(s.help_screen_number, "071", 4);
    s.current_amount_field = 1;
    show_pointer();

    int field = 1;
    int key = 0;
    for (;;) {
        // Moving on from the last field asks what to do: the first button acts as F2 (save and
        // print), any other answer as F9 (print without saving).
        if (field > PERSONAL_INFO_FIELD_COUNT) {
            s.answer_word = ANSWER_ASK_SAVE_PRINT;
            show_message(MSG_CONFIRM);
            key = s.answer_word == ANSWER_FIRST_BUTTON ? SCAN_F2 : SCAN_F9;
            s.answer_word = 0;
            break;
        }
        s.current_amount_field = field;
        std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
        copy_text(s.edit_buffer, personal_info_field(&personal_info_image, field),
                  static_cast<size_t>(personal_info_field_size(field)) - 1);
        edit_field(MAX_LENGTHS[field], VALUE_X, row_y(Y0, field), FIELD_RIGHT);
        s.field_code = FIELD_PERSONAL_INFO;
        // A picked row becomes the current field; a row outside 1..4 leaves the field as it was.
        if (s.field_exit_status == FIELD_STATUS_PICKED) {
            s.field_exit_status = FIELD_STATUS_KEEP_POINTER;
            if (s.chosen_row >= 1 && s.chosen_row <= PERSONAL_INFO_FIELD_COUNT) field = s.chosen_row;
            continue;
        }
        // This exit moves on without taking the buffer, so the value in the image stands.
        if (s.field_exit_status == FIELD_STATUS_AT_START) {
            s.field_exit_status = 0;
            field++;
            continue;
        }
        if (s.field_exit_status == FIELD_STATUS_KEY) {
            key = s.last_key;
            // The text typed into the field goes with a save or a print.
            if (key == SCAN_F2 || key == SCAN_F9) take_field_text(field);
            break;
        }
        // Going back from field 1 stays on field 1.
        if (s.previous_field_flag == PREVIOUS_FIELD) {
            s.previous_field_flag = 0;
            if (field > 1) field--;
            continue;
        }
        take_field_text(field);
        if (s.edit_buffer[0] != '\0') draw_personal_info_values(10 + field, X0, Y0);
        field++;
    }

    s.module_id = MODULE_EXPENSE;
    // F2 and F9 both lead to printing from the image, but only F2 writes it to the file first.
    if (key == SCAN_F2) {
        save_record();
        s.mode_word = MODE_PRINT;
    } else if (key == SCAN_F9) {
        s.mode_word = MODE_PRINT;
    } else if (key == KEY_ESC) {
        s.mode_word = MODE_LEAVE;
    } else if (stored) {
        s.mode_word = mode_before;
    }
    std::memcpy(s.help_screen_number, help_before, sizeof help_before);
}
