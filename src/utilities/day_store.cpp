// The save sequence of the calendar and tickler days (day_store.h).
#include "day_store.h"

#include <cstdio>
#include <cstring>

#include "calendar_day.h"
#include "date_texts.h"
#include "day_number.h"
#include "dialog_frames.h"
#include "hand_back.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "open_for_writing.h"
#include "progress.h"
#include "question_dialogs.h"
#include "status_boxes.h"
#include "system_date.h"
#include "text.h"
#include "text_filter.h"
#include "tickler_day.h"
#include "utility_state.h"

namespace {

// The eight characters of MM-DD-YY; date comparisons stop before the closing NUL.
constexpr int DATE_TEXT_LENGTH = DATE_FIELD_SIZE - 1;
constexpr int DBSTAT_DAY_INSERT = 55;
// Index of the tickler's entry in utility_active and popup_date_changed.
constexpr int TICKLER_WORD = 0;

// The table is constant but its record, chosen_date and shared_day_refused point into global
// state, so a save through it changes the live buffers.
const DayStore CALENDAR_STORE = {
    CALENDAR_FILE,
    CALENDAR_FIELDS,
    CALENDAR_RECORD_SIZE,
    CALENDAR_DB_NUMBER,
    CALENDAR_WORD,
    reinterpret_cast<char*>(&utility_state.calendar_record),
    calendar_day_state.edit_chosen_date,
    &calendar_day_state.shared_day_refused,
    MODULE_CALENDAR,
    0,
    &CALENDAR_REPORT,
};

const DayStore TICKLER_STORE = {
    TICKLER_FILE,
    TICKLER_FIELDS,
    TICKLER_RECORD_SIZE,
    TICKLER_DB_NUMBER,
    TICKLER_WORD,
    reinterpret_cast<char*>(&utility_state.tickler_record),
    tickler_day_state.edit_chosen_date,
    &tickler_day_state.shared_day_refused,
    MODULE_ACTIVITY_TICKLER,
    4,
    &TICKLER_REPORT,
};

// The key text is the first field of the record, so the buffer's address serves as the search key;
// the NUL before the date at offset 5 ends it.
char* record_key(const DayStore& d) { return d.record; }

// A failed database call of the save: the handle closed, the status box,
// and outside the day's pop-up the hand-back to the main menu program.
SaveResult save_failed(const DayStore& d, Database* db, int status) {
    // Callers pass null when the open or the close itself failed, so a handle already given to
    // db_close is not closed twice.
    if (db != nullptr) db_close(db);
    show_busy_box(BUSY_CLOSE);
    show_db_status(status);
    if (module_state.utility_active[d.word] == 0) return_to_main_menu(1);
    return SAVE_FAILED;
}

// Deletes the record stored under key when it holds date; true when done
// or nothing of that date is stored, false after an engine failure.
bool delete_day_record(Database* db, const char* key, const char* date) {
    // The result has three cases: negative is an engine failure, 0 no record, otherwise the record
    // found is the current one that the read and the delete below work on.
    const int found = db_find(db, 0, key);
    if (found < 0) return false;
    if (found == 0) return true;
    char stored_date[DATE_FIELD_SIZE] = {};
    if (db_read_field(db, DAY_RECORD_DATE_FIELD, stored_date) != 0) return false;
    // Another date under the same key counts as nothing to delete: the record stays and the caller
    // goes on.
    if (!same_day_date(stored_date, date)) return true;
    return db_delete_current(db) == 0;
}

// A day re-dated through its title moves: the record of the day chosen for
// editing, stored under the date it was loaded with, is removed.
bool move_redated_day(const DayStore& d, Database* db) {
    ModuleState& s = module_state;
    bool ok = true;
    // Example: 03-05-24 is loaded and chosen for editing, then re-dated to 03-06-24. The buffer's
    // date now differs from loaded_date while chosen_date still equals it, so the record of
    // 03-05-24 goes. With an empty chosen_date the old record stays.
    if (s.popup_date_changed[d.word] == 1 && !same_day_date(day_record_date(d), utility_state.loaded_date) &&
        d.chosen_date[0] != '\0' && same_day_date(d.chosen_date, utility_state.loaded_date)) {
        char old_key[DAY_KEY_SIZE];
        // The buffer's own key already belongs to the new date, so the old key is worked out again
        // from loaded_date.
        key_of_date(utility_state.loaded_date, old_key);
        ok = delete_day_record(db, old_key, utility_state.loaded_date);
    }
    s.popup_date_changed[d.word] = 0;
    return ok;
}

// A failed database call while loading: the handle is closed, the status
// box shown, and outside the day's pop-up the program hands back.
StoredDay loading_failed(const DayStore& d, Database* db, int status) {
    if (db != nullptr) db_close(db);
    show_db_status(status);
    if (module_state.utility_active[d.word] == 0) return_to_main_menu(1);
    return STORED_DAY_FAILED;
}

}  // namespace

// The handle stays open and locked only with STORED_DAY_OPEN; after the other two results there is
// nothing for the caller to close. The contents of stored count only when *stored_here is true,
// since the other day of a shared number is read into it too.
StoredDay open_stored_day(const DayStore& d, Database** db, char* stored, bool* stored_here) {
    *stored_here = false;
    *db = db_open(d.file, "r", DAY_RECORD_FIELD_COUNT, d.fields);
    if (*db == nullptr) {
        // A missing file is an ordinary empty day and shows no box; any other open error is
        // reported with the base code plus the database number, 7 or 8.
        if (engine_error == ENGINE_E_MISSING) return STORED_DAY_NO_FILE;
        return loading_failed(d, nullptr, DBSTAT_OPENING + d.db_number);
    }
    if (db_lock(*db, DB_LOCK_READ_WAIT) != 0) return loading_failed(d, *db, DBSTAT_LOCKING + d.db_number);
    const int found = db_find(*db, 0, record_key(d));
    if (found < 0) return loading_failed(d, *db, DBSTAT_SEARCH_ERROR);
    if (found == 1) {
        if (db_read_record(*db, stored) != 0) return loading_failed(d, *db, DBSTAT_SEARCH_ERROR);
        *stored_here = same_day_date(stored + DAY_KEY_SIZE, day_record_date(d));
    }
    return STORED_DAY_OPEN;
}

bool close_stored_day(const DayStore& d, Database* db) {
    // The handle is spent even when the close fails, so the failure path gets null instead of db.
    if (db_close(db) == 0) return true;
    loading_failed(d, nullptr, DBSTAT_CLOSING + d.db_number);
    return false;
}

const DayStore& calendar_store() { return CALENDAR_STORE; }
const DayStore& tickler_store() { return TICKLER_STORE; }

// Works on a cut copy, so edit_buffer keeps its full text: with chars 3, "ABCDE" is stored from
// "ABC". When filter_text returns nonzero the unfiltered characters are stored instead. chars must
// be below both size and EDIT_BUFFER_SIZE, because a NUL is written at that index in each buffer.
void store_typed_line(char* target, int chars, int size) {
    char typed[EDIT_BUFFER_SIZE];
    std::memcpy(typed, module_state.edit_buffer, sizeof typed);
    typed[chars] = '\0';
    std::memset(target, 0, static_cast<size_t>(size));
    if (filter_text(target, typed, FILTER_ENTRY, size) != 0) std::memcpy(target, typed, static_cast<size_t>(chars));
    target[chars] = '\0';
}

// Two empty texts compare equal, so a caller for whom an empty date means "none" has to test for
// it first.
bool same_day_date(const char* a, const char* b) { return std::strncmp(a, b, DATE_TEXT_LENGTH) == 0; }

void key_of_date(const char* date, char key[DAY_KEY_SIZE]) {
    ModuleState& s = module_state;
    // The calculation runs through the shared current date, so its words are saved here and put
    // back at the end; day_number must be read before they are restored.
    const CurrentDate kept = s;
    parse_date_field(date, &s.current_month, &s.current_day, &s.year_index);
    hold_current_date_in_range();
    day_number_key(s.day_number, key);
    current_date_words() = kept;
}

bool current_date_is_today() {
    ModuleState& s = module_state;
    // set_date_to_today overwrites the shared current date, so the old words are kept both for the
    // comparison and for putting back.
    const CurrentDate kept = s;
    set_date_to_today();
    const bool today = s.year_index == kept.year_index && s.day_of_year == kept.day_of_year;
    current_date_words() = kept;
    return today;
}

bool texts_hold_print(const char* first, int stride, int count, int width) {
    for (int n = 0; n < count; n++) {
        const char* text = first + n * stride;
        // Codes 33 to 126 count; blanks, control characters and codes from 127 up do not. A text
        // ends at its NUL or after width bytes, so a full field without a NUL is not overrun.
        for (int i = 0; i < width && text[i] != '\0'; i++)
            if (static_cast<unsigned char>(text[i]) > ' ' && static_cast<unsigned char>(text[i]) < 127) return true;
    }
    return false;
}

SaveResult delete_day(const DayStore& d) {
    ModuleState& s = module_state;
    Database* db = db_open(d.file, "r+", DAY_RECORD_FIELD_COUNT, d.fields);
    // Kept at once, because the message calls that follow could change engine_error before the
    // missing-file test needs it.
    const int open_error = engine_error;
    s.answer_word = ANSWER_ASK_DELETE;
    show_message(MSG_CONFIRM);
    if (s.answer_word != ANSWER_FIRST_BUTTON) {
        show_message(MSG_CLOSE);
        s.mode_word = MODE_EDIT;
        // db is null here when the open failed; after a No that failure is not reported, as
        // nothing was to be changed.
        if (db != nullptr && db_close(db) != 0) return save_failed(d, nullptr, DBSTAT_CLOSING + d.db_number);
        return SAVE_BACK_TO_EDITING;
    }
    show_saving_progress();
    if (db == nullptr) {
        // No file: no day is stored, nothing to delete.
        if (open_error == ENGINE_E_MISSING) return SAVE_DONE;
        return save_failed(d, nullptr, DBSTAT_OPENING + d.db_number);
    }
    // This lock is taken only after the answer, so it is not held while the question waits for the
    // user.
    if (db_lock(db, DB_LOCK_WRITE_WAIT) != 0) return save_failed(d, db, DBSTAT_LOCKING + d.db_number);
    if (!delete_day_record(db, record_key(d), day_record_date(d))) return save_failed(d, db, DBSTAT_SEARCH_ERROR);
    if (db_close(db) != 0) return save_failed(d, nullptr, DBSTAT_CLOSING + d.db_number);
    // With the choice cleared, a later save of this date asks before replacing a record that has
    // appeared under it meanwhile.
    d.chosen_date[0] = '\0';
    return SAVE_DONE;
}

SaveResult store_day(const DayStore& d) {
    ModuleState& s = module_state;
    *d.shared_day_refused = 0;

    int status = 0;
    Database* db =
        open_for_writing(WritableDatabase{d.file, d.record_size, DAY_RECORD_FIELD_COUNT, d.fields, d.db_number, 0}, &status);
    if (db == nullptr) return save_failed(d, nullptr, status);
    if (db_lock(db, DB_LOCK_WRITE_WAIT) != 0) return save_failed(d, db, DBSTAT_LOCKING + d.db_number);

    // The day the user chose to edit is replaced without a question.
    if (d.chosen_date[0] != '\0' && same_day_date(d.chosen_date, day_record_date(d)) &&
        !delete_day_record(db, record_key(d), day_record_date(d)))
        return save_failed(d, db, DBSTAT_SEARCH_ERROR);

    // The insert itself detects an existing record: a duplicate key leads to the date check and
    // the question, and after a Yes the old record is deleted and the insert tried again. Each
    // further round therefore follows a successful delete, and any other engine error ends the
    // save.
    while (db_insert(db, d.record) != 0) {
        if (engine_error != DB_E_DUPLICATE) return save_failed(d, db, DBSTAT_DAY_INSERT);
        // The insert has just reported this key as present, so not finding it is a failure too.
        // The find also makes that record current for the date read and for the delete after a
        // Yes.
        if (db_find(db, 0, record_key(d)) != 1) return save_failed(d, db, DBSTAT_SEARCH_ERROR);
        char stored_date[DATE_FIELD_SIZE] = {};
        if (db_read_field(db, DAY_RECORD_DATE_FIELD, stored_date) != 0)
            return save_failed(d, db, DBSTAT_SEARCH_ERROR);
        if (!same_day_date(stored_date, day_record_date(d))) {
            // The other day of a shared day number: left as it is.
            if (db_close(db) != 0) return save_failed(d, nullptr, DBSTAT_CLOSING + d.db_number);
            *d.shared_day_refused = 1;
            show_shared_key_notice(stored_date);
            return SAVE_BACK_TO_EDITING;
        }
        s.answer_word = ANSWER_ASK_DELETE;
        show_message(MSG_REPLACE_DAY);
        if (s.answer_word != ANSWER_FIRST_BUTTON) {
            if (db_close(db) != 0) return save_failed(d, nullptr, DBSTAT_CLOSING + d.db_number);
            return SAVE_BACK_TO_EDITING;
        }
        if (db_delete_current(db) != 0) return save_failed(d, db, DBSTAT_SEARCH_ERROR);
    }

    // Runs after the insert, so a refused or failed insert leaves the old date's record in place,
    // and before loaded_date is overwritten below, because the old key is derived from it.
    if (!move_redated_day(d, db)) return save_failed(d, db, DBSTAT_SEARCH_ERROR);
    std::memcpy(utility_state.loaded_date, day_record_date(d), DATE_FIELD_SIZE);
    // The stored day becomes the chosen one, so saving it again replaces it without a question.
    std::memcpy(d.chosen_date, day_record_date(d), DATE_FIELD_SIZE);

    if (s.mode_word != MODE_DELETE && s.mode_word != MODE_PRINT && s.mode_word != MODE_EXPORT) {
        show_saving_progress();
    }
    // A failed close turns the result into SAVE_FAILED even though the insert went through.
    if (db_close(db) != 0) return save_failed(d, nullptr, DBSTAT_CLOSING + d.db_number);
    return SAVE_DONE;
}
