// The field table and the report key of the sales call report record
// (layout in call_report_record.h).
#include "call_report_record.h"

#include <cstdio>
#include <cstring>

// Maps the report record onto its stored fields and builds and takes apart the text key that
// identifies each report. The table ties each field to its offset and size in the record; only the
// key is indexed, and it must be unique. A key joins customer, four-digit day and sequence with
// KEY_SEPARATOR, and the two readers rely on the first separator ending the name.
const FieldDescriptor CALL_REPORT_FIELDS[CALL_REPORT_FIELD_COUNT] = {
    {offsetof(SalesCallReportRecord, key), CALL_KEY_SIZE, CALL_REPORT_KEY_TYPE, FIELD_INDEXED | FIELD_UNIQUE,
     "SCALLREP.TDX"},
    {offsetof(SalesCallReportRecord, day_number), CALL_DAY_SIZE, CALL_REPORT_KEY_TYPE, 0, ""},
    {offsetof(SalesCallReportRecord, call_date), CALL_DATE_SIZE, CALL_REPORT_KEY_TYPE, 0, ""},
    {offsetof(SalesCallReportRecord, participant_names), CALL_ENTRY_COUNT * CALL_ENTRY_SIZE, CALL_REPORT_KEY_TYPE,
     0, ""},
    {offsetof(SalesCallReportRecord, participant_titles), CALL_ENTRY_COUNT * CALL_ENTRY_SIZE, CALL_REPORT_KEY_TYPE,
     0, ""},
    {offsetof(SalesCallReportRecord, products), CALL_ENTRY_COUNT * CALL_ENTRY_SIZE, CALL_REPORT_KEY_TYPE, 0, ""},
    {offsetof(SalesCallReportRecord, business_potential), CALL_LINE_SIZE, CALL_REPORT_KEY_TYPE, 0, ""},
    {offsetof(SalesCallReportRecord, action_items), CALL_ACTION_LINES * CALL_LINE_SIZE, CALL_REPORT_KEY_TYPE, 0,
     ""},
    {offsetof(SalesCallReportRecord, meeting_summary), CALL_SUMMARY_LINES * CALL_LINE_SIZE, CALL_REPORT_KEY_TYPE,
     0, ""},
};

namespace {

// A shorter text fails at its NUL, so text[4] is read only after four digits.
bool four_digits(const char* text) {
    for (int i = 0; i < 4; i++)
        if (text[i] < '0' || text[i] > '9') return false;
    return text[4] == '\0';
}

}  // namespace

bool make_call_report_key(const char* customer, const char* day_number, int sequence, char key[CALL_KEY_SIZE]) {
    // Cleared before the checks, so a refused key is left empty and a short one is zero-filled to
    // its end.
    std::memset(key, 0, CALL_KEY_SIZE);
    if (customer == nullptr || day_number == nullptr) return false;
    const size_t length = std::strlen(customer);
    if (length == 0 || length > static_cast<size_t>(CUSTOMER_NAME_MAX)) return false;
    // A separator inside the name would make customer_of_key cut it there.
    if (std::strchr(customer, KEY_SEPARATOR) != nullptr) return false;
    if (!four_digits(day_number)) return false;
    if (sequence < FIRST_SEQUENCE || sequence > LAST_SEQUENCE) return false;
    std::snprintf(key, CALL_KEY_SIZE, "%s%c%s%c%02d", customer, KEY_SEPARATOR, day_number, KEY_SEPARATOR,
                  sequence);
    return true;
}

bool key_of_customer(const char* key, const char* customer) {
    if (key == nullptr || customer == nullptr || customer[0] == '\0') return false;
    const size_t length = std::strlen(customer);
    // The separator test keeps "Smith" from matching a key of "Smithson"; equal prefixes guarantee
    // key[length] lies no further than the key's NUL.
    return std::strncmp(key, customer, length) == 0 && key[length] == KEY_SEPARATOR;
}

void customer_of_key(const char* key, char* name, size_t size) {
    if (size == 0) return;
    size_t i = 0;
    // Stopping at i + 1 < size keeps room for the NUL, so a long name is cut.
    for (; i + 1 < size && i < static_cast<size_t>(CALL_KEY_SIZE) && key[i] != '\0' && key[i] != KEY_SEPARATOR; i++)
        name[i] = key[i];
    name[i] = '\0';
}
