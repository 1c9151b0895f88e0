// The month table's read and the day grid's cell test (layout in
// month_table.h).
#include "month_table.h"

#include <cstring>

#include "date_texts.h"
#include "module_state.h"
#include "status_boxes.h"
#include "utility_state.h"

void load_month_table() {
    MonthTableRecord* record = &utility_state.month_table_record;
    Database* db = db_open(MONTH_TABLE_FILE, "r", MONTH_TABLE_FIELD_COUNT, MONTH_TABLE_FIELDS);
    bool usable = db != nullptr;
    if (usable && db_lock(db, DB_LOCK_READ_WAIT) != 0) usable = false;
    if (!usable) {
        // A handle that opened is given back before the box.
        if (db != nullptr) db_close(db);
        show_db_missing(MISSING_MONTHS);
        module_state.back_out_flag = 99;
        module_state.mode_word = MODE_LEAVE;
        return;
    }
    // The key as a string: the word's low byte and NUL.
    uint8_t key[2] = {record->key[0], 0};
    if (record->key[1] == 0 && db_find(db, 0, key) == 1) {
        // Field by field, so that a file with longer records never writes
        // past the buffer.
        MonthTableRecord read{};
        if (db_read_field(db, 0, read.key) == 0 && db_read_field(db, 1, read.first_weekday) == 0)
            *record = read;
    }
    db_close(db);
}

int check_day_cell(int column, int row, int first_weekday) {
    if (row == 0 && column < first_weekday) return DAY_CELL_EMPTY;
    const int day = 7 * row + column - first_weekday + 1;
    if (day < 1 || day > days_in_month(module_state.current_month, module_state.year_index))
        return DAY_CELL_EMPTY;
    return 0;
}
