// The organizer parameters record (layout in parameters.h).
#include "parameters.h"

#include <cstring>

#include "graphics.h"
#include "messages.h"
#include "mouse_driver.h"
#include "text.h"
#include "video.h"

namespace {

// Plain range comparison works for negative char values too, which the library isdigit must not be
// given.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Each rate digit and area-code character that is not a digit becomes NUL.
void clean_digits(ParameterRecord* record) {
    // Only the two digit places are checked; the NUL in mileage_rate[2] is not touched. A rate of
    // '3' and 'x' becomes '3' and NUL, so the text built from it ends after ".3".
    for (int i = 0; i < 2; i++)
        if (!is_digit(record->mileage_rate[i])) record->mileage_rate[i] = '\0';
    for (int i = 0; i < 3; i++)
        if (!is_digit(record->area_code[i])) record->area_code[i] = '\0';
}

}  // namespace

int lock_with_retry(Database* db, int lock_type) { return db_lock(db, lock_type); }

void load_parameters() {
    ParameterRecord* record = &module_state.parameters;
    std::memcpy(record->key, PARAMETER_KEY, sizeof record->key);
    Database* db = db_open(PARAMETERS_FILE, "r", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) {
        // A damaged file is said at the start; the settings stay as they are.
        if (engine_error != ENGINE_E_MISSING) {
            show_db_status(DBSTAT_PARAMETERS_OPEN);
            return;
        }
        module_state.mode_word = MODE_NO_PARAMETERS;
        return;
    }
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) {
        show_db_status(DBSTAT_PARAMETERS_LOCK);
        db_close(db);  // the handle is given back, not left open
        return;
    }
    // A missing record leaves the copy as it was.
    if (db_find(db, 0, PARAMETER_KEY) == 1) {
        ParameterRecord read{};
        if (db_read_record(db, &read) == 0) *record = read;
    }
    module_state.key_icon_switch = parameter_word(record->key_icon_switch);
    clean_digits(record);
    module_state.fiscal_start_quarter = parameter_word(record->fiscal_start_quarter);
    module_state.printer_flag = parameter_word(record->printer_flag);
    module_state.mileage_rate_text[0] = '.';
    module_state.mileage_rate_text[1] = record->mileage_rate[0];
    module_state.mileage_rate_text[2] = record->mileage_rate[1];
    module_state.mileage_rate_text[3] = '\0';
    std::memcpy(module_state.area_code, record->area_code, 3);
    module_state.area_code[3] = '\0';
    if (db_close(db) != 0) show_db_status(DBSTAT_PARAMETERS_CLOSE);
}

void save_parameters(int request1, int request2, int request3, int request4) {
    ParameterRecord* record = &module_state.parameters;
    std::memcpy(record->key, PARAMETER_KEY, sizeof record->key);
    Database* db = db_open(PARAMETERS_FILE, "r+", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
    if (db == nullptr) {
        // A missing file is passed over because these programs never create it; any other open
        // error is shown.
        if (engine_error != ENGINE_E_MISSING) show_db_status(DBSTAT_PARAMETERS_OPEN);
        return;
    }
    if (lock_with_retry(db, DB_LOCK_WRITE_WAIT) != 0) {
        show_db_status(DBSTAT_PARAMETERS_LOCK);
        db_close(db);
        return;
    }
    // The record is replaced by delete and insert. Field 0 is a unique index, so the old "2" has
    // to go before the new one is added. Reading it first keeps the fields this function does not
    // set, such as the text video mode.
    if (db_find(db, 0, PARAMETER_KEY) == 1) {
        ParameterRecord stored{};
        if (db_read_record(db, &stored) == 0) {
            *record = stored;
            // The key is set again because the stored record has just overwritten the whole copy.
            std::memcpy(record->key, PARAMETER_KEY, sizeof record->key);
        }
        db_delete_current(db);
    }
    // The settings typed in this run go into the record whether or not an
    // old record "2" was there, so a new area code or rate is never lost.
    record->mileage_rate[0] = module_state.mileage_rate_text[1];
    record->mileage_rate[1] = module_state.mileage_rate_text[2];
    record->mileage_rate[2] = '\0';
    std::memcpy(record->area_code, module_state.area_code, 3);
    record->area_code[3] = '\0';
    // Without a request the characters go into the record as they stand in the module state.
    if (request1 != 0 || request2 != 0 || request3 != 0 || request4 != 0) clean_digits(record);
    set_parameter_word(record->key_icon_switch, module_state.key_icon_switch);
    set_parameter_word(record->fiscal_start_quarter, module_state.fiscal_start_quarter);
    set_parameter_word(record->printer_flag, module_state.printer_flag);
    if (db_insert(db, record) != 0) show_db_status(DBSTAT_INSERT_FAILED);
    if (db_close(db) != 0) show_db_status(DBSTAT_PARAMETERS_CLOSE);
}

void restore_video_mode() {
    // Any text mode of the record is the one text screen here.
    video_show(VIDEO_TEXT);
}

void draw_rate_box(int style, int x, int y) {
    mouse_hide();
    gfx_set_line_style(GFX_LINE_SOLID);
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_spacing(1);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    // Corners are inclusive, so adding 26 and 14 gives a box of 27 by 15 pixels. Style 9 swaps
    // both the fill here and the text colour below.
    gfx_fill_rect(x, y, x + 26, y + 14, style == 9 ? 10 : 13);
    gfx_rect(x, y, x + 26, y + 14, 1);
    text_set_colour(style == 9 ? 1 : 5, 15);
    text_draw(x + 3, y + 1, module_state.mileage_rate_text);
    mouse_show();
}
