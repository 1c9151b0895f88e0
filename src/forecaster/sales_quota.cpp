// The quota of the current fiscal year and forecast type: read from
// QUOTAS.TDB (layout in sales_quota.h) into this unit's buffer and handed
// to the report in edit_buffer. A quota that cannot be read never ends the
// run: the report goes on without one.
#include "sales_quota.h"

#include <cstring>

#include "engine_error.h"
#include "forecaster_calls.h"
#include "key_compare.h"
#include "module_state.h"
#include "parameters.h"
#include "record_fields.h"
#include "status_boxes.h"

SalesQuotaState sales_quota_state;

namespace {

// Every field of the found record, each into its own place and never past
// it, so a file of another record size cannot write beyond the buffer.
bool read_quota_record(Database* db, QuotaRecord* record) {
    return read_record_fields(db, record, QUOTA_FIELD_COUNT, QUOTA_FIELDS);
}

}  // namespace

void load_sales_quota(int, int, int) {
    ModuleState& s = module_state;
    QuotaRecord& q = sales_quota_state.record;
    const int type = s.forecast_type >= 1 && s.forecast_type <= 4 ? s.forecast_type : 0;
    std::memset(&q, 0, sizeof q);
    std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
    q.key[0] = quota_key_char(s.year_index);
    if (q.key[0] == 0 || type == 0) return;
    Database* db = db_open(QUOTA_FILE, "r", QUOTA_FIELD_COUNT, QUOTA_FIELDS);
    if (db == nullptr) {
        // No quotas entered yet; any other failure is reported, and the
        // report goes on without a quota all the same.
        if (engine_error != ENGINE_E_MISSING) show_db_status(DBSTAT_OPENING + QUOTA_DATABASE);
        return;
    }
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) {
        show_db_status(DBSTAT_LOCKING + QUOTA_DATABASE);
        db_close(db);
        return;
    }
    char key[QUOTA_KEY_SIZE] = {q.key[0], 0};
    QuotaRecord found = {};
    const bool read = db_find(db, 0, key) == 1 && read_quota_record(db, &found);
    if (db_close(db) != 0) {
        show_db_status(DBSTAT_CLOSING + QUOTA_DATABASE);
        return;
    }
    if (!read) return;
    q = found;
    std::memcpy(s.edit_buffer, q.quotas[type - 1], QUOTA_AMOUNT_SIZE);
}
