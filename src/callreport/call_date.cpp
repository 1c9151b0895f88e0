// The call date of the report being worked on: picked, made the current
// date, drawn as a caption, and the report days of the date menu's month.
#include "call_date.h"

#include <cstdio>
#include <cstring>

#include "call_report_main.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "date_helpers.h"
#include "date_menu.h"
#include "date_texts.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "status_boxes.h"
#include "text.h"
#include "utility_state.h"

namespace {

constexpr int CAPTION_COLOUR = 5;
constexpr int BOX_RIGHT = 203;  // the box's right edge from x
constexpr int BOX_HEIGHT = 14;
constexpr int DAY_FIELD = 3, YEAR_FIELD = 6;

char* call_date() { return call_report_state.call_report_image.call_date; }

[[noreturn]] void marking_failed(Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    sales_call_hand_back(1);
}

// The caption of the image's call date, with or without the weekday.
void build_caption(bool weekday, char* out, size_t size) {
    ModuleState& s = module_state;
    const char* date = call_date();
    char week[32] = "";
    if (weekday) {
        // The weekday's name comes through edit_buffer, which may hold the
        // text of the field being edited (the caption is redrawn from the
        // date pop-up): it is put back.
        char kept[sizeof s.edit_buffer];
        std::memcpy(kept, s.edit_buffer, sizeof kept);
        day_name_text(weekday_of_current_date());
        std::snprintf(week, sizeof week, "%.24s", s.edit_buffer);
        std::memcpy(s.edit_buffer, kept, sizeof kept);
    }
    int month = 0, day = 0, year_index = 0;
    parse_date_field(date, &month, &day, &year_index);
    char day_text[4] = "";
    size_t n = 0;
    if (date[DAY_FIELD] != '0') day_text[n++] = date[DAY_FIELD];
    day_text[n] = date[DAY_FIELD + 1];
    const char* century = date[YEAR_FIELD] == '9' ? " 199" : date[YEAR_FIELD] == '0' ? " 200" : " ";
    std::snprintf(out, size, "%s%s%s,%s%c", week, month_name(month), day_text, century, date[YEAR_FIELD + 1]);
}

}  // namespace

void pick_call_date() {
    ModuleState& s = module_state;
    select_date_menu();
    if (s.back_out_flag == BACK_OUT) return;
    make_date_field(call_date(), s.current_month, s.current_day, s.year_index);
}

int call_date_title(int type, int x, int y) {
    ModuleState& s = module_state;
    char caption[80];
    build_caption(type != CALL_TITLE_PLAIN, caption, sizeof caption);
    // The list's captions are of stored reports, not of the current date:
    // only the form's and the printout's make the image's day number.
    if (type != CALL_TITLE_PLAIN) make_call_day_number();
    if (type == CALL_TITLE_TEXT_ONLY) {
        std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
        std::strncpy(s.edit_buffer, caption, sizeof s.edit_buffer - 1);
        return 0;
    }
    hide_pointer();
    gfx_set_page(0);
    if (type == CALL_TITLE_BOXED) {
        gfx_fill_rect(x - 2, y, x + BOX_RIGHT, y + BOX_HEIGHT, BOX_WHITE);
        gfx_set_line_style(GFX_LINE_SOLID);
        gfx_rect(x - 2, y, x + BOX_RIGHT, y + BOX_HEIGHT, CAPTION_COLOUR);
    }
    use_box_font(FONT_HLV13, TEXT_FACE_PLAIN, 0);
    text_set_colour(CAPTION_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(x, y, caption);
    show_pointer();
    return text_width(caption);
}

void set_date_from_call_date() {
    ModuleState& s = module_state;
    std::memcpy(utility_state.loaded_date, call_date(), sizeof utility_state.loaded_date);
    utility_state.loaded_date[sizeof utility_state.loaded_date - 1] = '\0';
    int month = 0, day = 0, year_index = 0;
    parse_date_field(call_date(), &month, &day, &year_index);
    s.current_month = month;
    s.current_day = day;
    s.year_index = year_index;
    compute_day_of_year();
}

void mark_call_report_days() {
    ModuleState& s = module_state;
    for (int day = 1; day < DAY_FLAG_COUNT; ++day) utility_state.day_flags[day] = '0';
    Database* db = db_open(CALL_REPORT_FILE, "r", CALL_REPORT_FIELD_COUNT, CALL_REPORT_FIELDS);
    if (db == nullptr) return;
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) marking_failed(db, DBSTAT_LOCKING + CALL_REPORT_DB_NUMBER);
    const int32_t records = db_record_count(db);
    if (records > 0) {
        if (db_first(db, CALL_KEY_FIELD) != 0 || db_align(db, CALL_KEY_FIELD) != 0)
            marking_failed(db, DBSTAT_SEARCH_ERROR);
        // The dates are read into a buffer of their own, so the report in
        // the image stays as it is; the walk visits at most the record
        // count.
        const uint16_t date_field = static_cast<uint16_t>(CALL_DATE_FIELD);
        char date[CALL_DATE_SIZE + 1];
        for (int32_t seen = 0; seen < records; seen++) {
            std::memset(date, 0, sizeof date);
            if (db_read_field(db, date_field, date) != 0) break;
            int month = 0, day = 0, year_index = 0;
            parse_date_field(date, &month, &day, &year_index);
            if (month == s.current_month && year_index == s.year_index && day >= 1 && day < DAY_FLAG_COUNT)
                utility_state.day_flags[day] = '1';
            if (db_next(db, CALL_KEY_FIELD) != 0) break;
        }
    }
    if (db_close(db) != 0) marking_failed(nullptr, DBSTAT_CLOSING + CALL_REPORT_DB_NUMBER);
}
