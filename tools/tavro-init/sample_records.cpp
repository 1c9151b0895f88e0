/*
 * Builds twelve sample databases in the current directory, which prepare_data_directory must have
 * entered before. One builder per database turns constant tables into raw record bytes held in a
 * SampleFile, and add_sample_records passes the results one by one to write_sample_file, which
 * makes the database or leaves an existing one alone. The tables are tied together by plain text,
 * such as customer names, model numbers and categories, and no code checks that the spellings
 * agree. Builders with dated records go through sample_date, which overwrites the shared
 * module_state.
 */
#include "sample_records.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "callreport/call_report_record.h"
#include "callreport/customer_record.h"
#include "engine/database.h"
#include "engine/engine_error.h"
#include "expense/expense_record.h"
#include "expense/personal_info.h"
#include "forecaster/forecast_records.h"
#include "forecaster/sales_quota.h"
#include "shell/module_state.h"
#include "utilities/day_number.h"
#include "utilities/day_records.h"
#include "utilities/phone_dialer.h"
#include "utilities/product_picker.h"

namespace {

constexpr int SAMPLE_YEAR_INDEX = 16;  // 2009
// An index is the year less 1993, as in sample_date, so 15 stands for 2008.
constexpr int PREVIOUS_YEAR_INDEX = 15;

bool exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

// A text into a NUL-padded field of size bytes (cut to size - 1).
void put(char* field, size_t size, const char* text) {
    // Clearing the field first leaves no old bytes behind a shorter text, and the limit of size -
    // 1 keeps the last byte NUL: 12 characters put into a field of 9 are cut to 8. size must be at
    // least 1, because size - 1 would wrap round for 0, and text must not be null.
    std::memset(field, 0, size);
    std::memcpy(field, text, strnlen(text, size - 1));
}

// Takes the size from the array type itself, so a caller cannot pass a wrong one. The form with
// three arguments serves the rows of amounts, whose size is given by a constant.
template <size_t N>
void put(char (&field)[N], const char* text) {
    put(field, N, text);
}

// The record files written, each with its index file named by field 0.
struct SampleFile {
    // Also serves as the existence test in write_sample_file and as the name in messages.
    const char* file;
    uint16_t record_size;
    uint16_t field_count;
    // Not owned: this points at the descriptor table of the record type, which must outlive the
    // SampleFile. write_sample_file reads fields[0], so the table needs at least one entry.
    const FieldDescriptor* fields;
    // Records in the order of insertion. db_insert gets a bare pointer without a length, so each
    // vector has to hold record_size bytes.
    std::vector<std::vector<unsigned char>> records;
};

// Copies the object as it lies in memory, so the caller's record may go out of scope afterwards.
// Record therefore has to be a plain struct without pointers, and its sizeof has to agree with the
// record_size given to the SampleFile.
template <typename Record>
void add(SampleFile* file, const Record& record) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    file->records.emplace_back(bytes, bytes + sizeof record);
}

// Month, day and year (1994..2009) as MM-DD-YY, and its day-number key.
struct SampleDate {
    // Eight characters and the NUL: 12-28-09 fills it exactly.
    char text[9];
    char key[DAY_KEY_TEXT_SIZE];
};

// Works through the shared module_state: it stores the date there, and day_number is read only
// after hold_current_date_in_range has run on it, so this order must be kept. For 12, 28, 2009 the
// year index is 16 and the text 12-28-09. The text comes from the arguments but the key from the
// state, so pass real dates from 1994 to 2009 or the two may disagree. The former date in
// module_state is not restored.
SampleDate sample_date(int month, int day, int year) {
    ModuleState& s = module_state;
    s.year_index = year - 1993;
    s.current_month = month;
    s.current_day = day;
    hold_current_date_in_range();
    SampleDate date;
    std::snprintf(date.text, sizeof date.text, "%02d-%02d-%02d", month, day, year % 100);
    day_number_key(s.day_number, date.key);
    return date;
}

// Customers and their contacts.
struct SampleContact {
    const char* name;
    const char* title;
    const char* phone;
};
struct SampleCustomer {
    const char* name;
    // Unused entries are {} with a null name and must come last. customers stops at the first null
    // name while phone_list skips over it, so a contact after a gap would be in the phone list but
    // not in the customer record.
    SampleContact contacts[3];
};
const SampleCustomer CUSTOMERS[] = {
    {"Acme Tool Works",
     {{"Ann Lynch", "Purchasing Manager", "313-555-0142"},
      {"Raj Patel", "Plant Engineer", "313-555-0143"},
      {"Maria Gomez", "Controller", "313-555-0150"}}},
    {"Bayside Shipping Co.",
     {{"Tom Reed", "Fleet Manager", "410-555-0117"}, {"Lisa Chen", "Buyer", "410-555-0118"}, {}}},
    {"Greenfield Bakery", {{"Paul Novak", "Owner", "802-555-0163"}, {}, {}}},
    {"Summit Medical Supply",
     {{"Dana Price", "Director of Operations", "303-555-0189"},
      {"Eric Stone", "Buyer", "303-555-0190"},
      {}}},
};

struct SampleProduct {
    const char* model;
    const char* description;
    // Must be spelled like an entry of CATEGORIES.
    const char* category;
    const char* price;
};
// account_forecasts refers to the first row by position and product_forecasts finds rows by model
// number, so a new first row or a changed model number alters the forecasts.
const SampleProduct PRODUCTS[] = {
    {"DP-200", "Drill press, bench model", "Tools", "1249.00"},
    {"LT-450", "Metal lathe, 14 inch", "Tools", "4895.00"},
    {"SAW-75", "Band saw, vertical", "Tools", "1875.50"},
    {"SF-10", "Safety glasses, case of 10", "Safety", "42.00"},
    {"GL-12", "Work gloves, dozen pairs", "Safety", "36.00"},
    {"SVC-1", "Service contract, one year", "Service", "650.00"},
};
// Category names short enough for a category forecast's key.
const char* const CATEGORIES[] = {"Tools", "Safety", "Service"};

SampleFile customers() {
    SampleFile file{CUSTOMER_FILE, CUSTOMER_RECORD_SIZE, CUSTOMER_FIELD_COUNT, CUSTOMER_FIELDS, {}};
    for (const SampleCustomer& c : CUSTOMERS) {
        // The empty braces zero the record, so the fields of contacts a customer does not have
        // stay blank.
        CustomerRecord record{};
        put(record.name, c.name);
        for (int i = 0; i < 3 && c.contacts[i].name != nullptr; ++i) {
            put(record.contact_names[i], c.contacts[i].name);
            put(record.contact_titles[i], c.contacts[i].title);
            put(record.contact_phones[i], c.contacts[i].phone);
        }
        add(&file, record);
    }
    return file;
}

// Every contact of the customers, with the company's name.
SampleFile phone_list() {
    SampleFile file{PHONE_FILE, sizeof(PhoneRecord), PHONE_FIELD_COUNT, PHONE_FIELDS, {}};
    for (const SampleCustomer& c : CUSTOMERS) {
        for (const SampleContact& contact : c.contacts) {
            if (contact.name == nullptr) {
                continue;
            }
            // The phone list keeps a name last word first ("Lynch Ann");
            // the dialer shows it first word last again.
            const std::string name = contact.name;
            // Splits at the last blank: "Maria Gomez" is stored as "Gomez Maria", and a name of
            // three words such as "Ann Marie Lynch" would become "Lynch Ann Marie". A name without
            // a blank is stored unchanged.
            const size_t blank = name.rfind(' ');
            const std::string stored =
                blank == std::string::npos ? name : name.substr(blank + 1) + " " + name.substr(0, blank);
            PhoneRecord record{};
            put(record.name, stored.c_str());
            put(record.title, contact.title);
            put(record.company, c.name);
            put(record.phone, contact.phone);
            add(&file, record);
        }
    }
    return file;
}

SampleFile products() {
    SampleFile file{PRODUCT_FILE, sizeof(ProductRecord), PRODUCT_FIELD_COUNT, PRODUCT_FIELDS, {}};
    for (const SampleProduct& p : PRODUCTS) {
        ProductRecord record{};
        put(record.model_number, p.model);
        put(record.description, p.description);
        put(record.category, p.category);
        put(record.list_price, p.price);
        add(&file, record);
    }
    return file;
}

// The names come from CATEGORIES and are not gathered from PRODUCTS, so a new category has to be
// added in both tables.
SampleFile categories() {
    SampleFile file{PRODUCT_CATEGORY_FILE, sizeof(ProductCategoryRecord),
                    PRODUCT_CATEGORY_FIELD_COUNT, PRODUCT_CATEGORY_FIELDS, {}};
    for (const char* name : CATEGORIES) {
        ProductCategoryRecord record{};
        put(record.name, name);
        add(&file, record);
    }
    return file;
}

SampleFile quotas() {
    SampleFile file{QUOTA_FILE, sizeof(QuotaRecord), QUOTA_FIELD_COUNT, QUOTA_FIELDS, {}};
    struct {
        int year_index;
        const char* amounts[4];
    } const years[] = {
        {PREVIOUS_YEAR_INDEX, {"540000.00", "220000.00", "380000.00", "450000.00"}},
        {SAMPLE_YEAR_INDEX, {"600000.00", "250000.00", "400000.00", "500000.00"}},
    };
    for (const auto& y : years) {
        QuotaRecord record{};
        // The year is told by one key character, so there is one record for 2008 and one for 2009.
        // Any further key bytes stay NUL.
        record.key[0] = quota_key_char(y.year_index);
        for (int t = 0; t < 4; ++t) {
            put(record.quotas[t], y.amounts[t]);
        }
        add(&file, record);
    }
    return file;
}

// Lines 0..15 are 5:00 AM .. 8:00 PM; line 4 is 9:00.
struct SampleCalendarDay {
    int month, day;
    struct {
        int line;
        const char* text;
    } lines[4];
};
const SampleCalendarDay CALENDAR_DAYS[] = {
    {12, 28, {{4, "Sales meeting, conference room B"}, {7, "Lunch with Ann Lynch, Acme"}, {}, {}}},
    {12, 30, {{5, "Call on Acme Tool Works (Raj Patel)"}, {9, "Demo of the LT-450 lathe"}, {}, {}}},
    {12, 31,
     {{3, "Year-end forecast review"},
      {6, "Call Dana Price, Summit Medical"},
      {10, "Expense report due"},
      {12, "Office party"}}},
};

SampleFile calendar_days() {
    SampleFile file{CALENDAR_FILE, CALENDAR_RECORD_SIZE, DAY_RECORD_FIELD_COUNT, CALENDAR_FIELDS, {}};
    for (const SampleCalendarDay& d : CALENDAR_DAYS) {
        CalendarDayRecord record{};
        const SampleDate date = sample_date(d.month, d.day, 2009);
        put(record.key, date.key);
        put(record.date, date.text);
        for (const auto& line : d.lines) {
            if (line.text != nullptr) {
                put(record.lines[line.line], line.text);
            }
        }
        add(&file, record);
    }
    return file;
}

struct SampleTicklerDay {
    int month, day;
    const char* activities[4];
};
const SampleTicklerDay TICKLER_DAYS[] = {
    {12, 29, {"Send the LT-450 quote to Acme Tool Works", "Confirm delivery for Bayside Shipping",
              nullptr, nullptr}},
    {12, 31, {"Follow up with Tom Reed on the fleet order", "Order samples of the GL-12 gloves",
              "Renew the Greenfield Bakery service contract", "Plan the January sales calls"}},
};

SampleFile tickler_days() {
    SampleFile file{TICKLER_FILE, TICKLER_RECORD_SIZE, DAY_RECORD_FIELD_COUNT, TICKLER_FIELDS, {}};
    for (const SampleTicklerDay& d : TICKLER_DAYS) {
        TicklerDayRecord record{};
        const SampleDate date = sample_date(d.month, d.day, 2009);
        put(record.key, date.key);
        put(record.date, date.text);
        // The position in the table is the position in the record, and the loop ends at the first
        // null, so activities must be listed without gaps.
        for (int i = 0; i < 4 && d.activities[i] != nullptr; ++i) {
            put(record.activities[i], d.activities[i]);
        }
        add(&file, record);
    }
    return file;
}

// The amounts of a forecast that puts the same amount in each of its 52
// weeks: four-week months, five-week months 2, 5, 8 and 11 (counting from
// 0), the quarters and the year follow.
template <typename Record>
void fill_forecast_amounts(Record* record, int week_cents) {
    // All sums are kept in whole cents and turned into text last, so months, quarters and year add
    // up exactly. week_cents must not be negative: -50 would be printed as 0.-50.
    char text[24];
    for (int w = 0; w < FORECAST_WEEKS; ++w) {
        std::snprintf(text, sizeof text, "%d.%02d", week_cents / 100, week_cents % 100);
        // put cuts a longer amount without a word, so an amount must fit into one character less
        // than the field size.
        put(record->weeks[w], WEEK_AMOUNT_SIZE, text);
    }
    long year = 0;
    for (int q = 0; q < FORECAST_QUARTERS; ++q) {
        long quarter = 0;
        for (int m = 3 * q; m < 3 * q + 3; ++m) {
            // The remainder 2 picks the third month of a quarter, which gives 4 + 4 + 5 = 13
            // weeks. With 300000 cents a week the months are 12000.00, 12000.00 and 15000.00, the
            // quarter 39000.00 and the year 156000.00, which is 52 weeks of 3000.00.
            const long month = static_cast<long>(week_cents) * (m % 3 == 2 ? 5 : 4);
            std::snprintf(text, sizeof text, "%ld.%02ld", month / 100, month % 100);
            put(record->months[m], MONTH_AMOUNT_SIZE, text);
            quarter += month;
        }
        std::snprintf(text, sizeof text, "%ld.%02ld", quarter / 100, quarter % 100);
        put(record->quarters[q], QUARTER_AMOUNT_SIZE, text);
        year += quarter;
    }
    std::snprintf(text, sizeof text, "%ld.%02ld", year / 100, year % 100);
    put(record->year, YEAR_AMOUNT_SIZE, text);
    // Has to match SAMPLE_YEAR_INDEX, from which the callers build the key; change both together.
    put(record->first_year, "2009");
}

SampleFile account_forecasts() {
    SampleFile file{FORECAST_FILE, FORECAST_RECORD_SIZE, FORECAST_FIELD_COUNT, FORECAST_FIELDS, {}};
    struct {
        int type;
        const char* account;
        // Null for a forecast of the whole account; the key is then built with an empty model
        // number and the product fields stay blank.
        const SampleProduct* product;
        int week_cents;
    } const forecasts[] = {
        {FORECAST_TYPE_ACCOUNT, "Acme Tool Works", nullptr, 300000},
        {FORECAST_TYPE_ACCOUNT, "Bayside Shipping Co.", nullptr, 100000},
        {FORECAST_TYPE_ACCOUNT, "Summit Medical Supply", nullptr, 75000},
        {FORECAST_TYPE_ACCOUNT_PRODUCT, "Acme Tool Works", &PRODUCTS[0], 50000},
    };
    for (const auto& f : forecasts) {
        ForecastRecord record{};
        // A negative result means that no key was made. The row is then dropped silently, so a new
        // row with an unsuitable name shows up only as a missing record.
        if (build_forecast_key(f.type, SAMPLE_YEAR_INDEX, f.account,
                               f.product != nullptr ? f.product->model : "", record.key,
                               sizeof record.key) < 0) {
            continue;
        }
        if (f.product != nullptr) {
            put(record.model_number, f.product->model);
            put(record.product, f.product->description);
        }
        fill_forecast_amounts(&record, f.week_cents);
        add(&file, record);
    }
    return file;
}

SampleFile product_forecasts() {
    SampleFile file{PRODUCT_FORECAST_FILE, PRODUCT_FORECAST_RECORD_SIZE, FORECAST_FIELD_COUNT,
                    PRODUCT_FORECAST_FIELDS, {}};
    struct {
        int type;
        const char* name;  // the model number (type 3) or the category (type 4)
        int week_cents;
    } const forecasts[] = {
        {FORECAST_TYPE_PRODUCT, "DP-200", 250000},
        {FORECAST_TYPE_PRODUCT, "LT-450", 490000},
        {FORECAST_TYPE_CATEGORY, "Tools", 900000},
        {FORECAST_TYPE_CATEGORY, "Safety", 40000},
    };
    for (const auto& f : forecasts) {
        ProductForecastRecord record{};
        // The account is empty here, and the model number or category goes in where
        // account_forecasts passes the model number.
        if (build_forecast_key(f.type, SAMPLE_YEAR_INDEX, "", f.name, record.key,
                               sizeof record.key) < 0) {
            continue;
        }
        // A category forecast fills category and leaves product blank; a product forecast does the
        // reverse, taking the description of the row whose model number matches exactly. Without a
        // match the product stays blank.
        if (f.type == FORECAST_TYPE_CATEGORY) {
            put(record.category, f.name);
        } else {
            for (const SampleProduct& p : PRODUCTS) {
                if (std::strcmp(p.model, f.name) == 0) {
                    put(record.product, p.description);
                }
            }
        }
        fill_forecast_amounts(&record, f.week_cents);
        add(&file, record);
    }
    return file;
}

// One week of expense reports, Monday 12-28-2009 to Thursday 12-31-2009,
// at a mileage rate of 31 cents.
SampleFile expense_reports() {
    SampleFile file{EXPENSE_FILE, EXPENSE_RECORD_SIZE, EXPENSE_FIELD_COUNT, EXPENSE_FIELDS, {}};
    struct {
        int day;
        int miles;
        // Amounts 1..17 in cents (Air/Train .. Travel Advance); amount 4,
        // the personal car, is the miles at the rate.
        long cents[EXPENSE_AMOUNT_COUNT];
    } const days[] = {
        {28, 42, {0, 0, 0, 0, 0, 0, 0, 600, 0, 0, 1450, 0, 0, 0, 0, 0, 0}},
        {29, 0, {38900, 2500, 4200, 0, 13900, 0, 0, 0, 0, 1100, 1275, 4680, 0, 0, 0, 0, 20000}},
        {30, 0, {0, 0, 2800, 0, 13900, 0, 0, 0, 0, 950, 1600, 8900, 6500, 0, 0, 0, 0}},
        {31, 65, {0, 0, 0, 0, 0, 0, 0, 1200, 350, 0, 0, 0, 0, 2499, 0, 0, 0}},
    };
    constexpr int rate = 31;
    for (const auto& d : days) {
        ExpenseReportRecord record{};
        const SampleDate date = sample_date(12, d.day, 2009);
        put(record.key, date.key);
        put(record.date, date.text);
        char text[24];
        std::snprintf(text, sizeof text, "%02d", rate);
        put(record.rate, text);
        // A day without driving keeps the miles field blank, although its car amount is still
        // written as 0.00.
        if (d.miles > 0) {
            std::snprintf(text, sizeof text, "%d", d.miles);
            put(record.miles, text);
        }
        long total = 0;
        for (int i = 0; i < EXPENSE_AMOUNT_COUNT; ++i) {
            // The AMOUNT_ constants count from 1 and the array from 0, hence i + 1. The table's
            // own figure for the car is ignored: 42 miles at 31 cents give 1302, written as 13.02.
            const long cents = i + 1 == AMOUNT_PERSONAL_CAR ? d.miles * rate : d.cents[i];
            std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
            put(record.amounts[i], EXPENSE_AMOUNT_SIZE, text);
            // The advance was already paid out, so it lowers the total. On the 29th the other
            // amounts add up to 66555 cents, and less 20000 that leaves 465.55.
            total += i + 1 == AMOUNT_TRAVEL_ADVANCE ? -cents : cents;
        }
        // The digits are taken from the magnitude because / and % keep the sign in C++: -150 would
        // be printed as -1.-50, and -50 would lose the minus before the point.
        const long magnitude = total < 0 ? -total : total;
        std::snprintf(text, sizeof text, "%s%ld.%02ld", total < 0 ? "-" : "", magnitude / 100,
                      magnitude % 100);
        put(record.total, text);
        add(&file, record);
    }
    return file;
}

SampleFile personal_info() {
    SampleFile file{PERSONAL_INFO_FILE, PERSONAL_INFO_RECORD_SIZE, PERSONAL_INFO_FIELD_COUNT,
                    PERSONAL_INFO_FIELDS, {}};
    PersonalInfoRecord record{};
    put(record.name, "Chris Walker");
    put(record.employee_number, "E-1047");
    put(record.department, "Sales 210");
    put(record.office, "Detroit");
    add(&file, record);
    return file;
}

struct SampleCallReport {
    const char* customer;
    int month, day;
    const char* names[2];
    const char* titles[2];
    // Holds product descriptions as in PRODUCTS, not model numbers.
    const char* products[2];
    const char* potential;
    const char* actions[2];
    const char* summary[3];
};
const SampleCallReport CALL_REPORTS[] = {
    {"Acme Tool Works", 12, 30,
     {"Raj Patel", "Ann Lynch"}, {"Plant Engineer", "Purchasing Manager"},
     {"Metal lathe, 14 inch", "Service contract, one year"},
     "Two LT-450 lathes in the first quarter, about $10,000",
     {"Send the quote for two LT-450 lathes", "Arrange a demo at the plant"},
     {"Raj showed the old lathes; both are due for replacement.",
      "Ann wants the quote before the January budget meeting.",
      "A one-year service contract is likely with the order."}},
    {"Bayside Shipping Co.", 12, 22,
     {"Tom Reed", nullptr}, {"Fleet Manager", nullptr},
     {"Work gloves, dozen pairs", "Safety glasses, case of 10"},
     "Safety supplies for 40 drivers, repeated each quarter",
     {"Confirm the delivery date", nullptr},
     {"Tom asked for a standing order of gloves and glasses.", nullptr, nullptr}},
};

SampleFile call_reports() {
    SampleFile file{CALL_REPORT_FILE, CALL_REPORT_RECORD_SIZE, CALL_REPORT_FIELD_COUNT,
                    CALL_REPORT_FIELDS, {}};
    for (const SampleCallReport& c : CALL_REPORTS) {
        SalesCallReportRecord record{};
        const SampleDate date = sample_date(c.month, c.day, 2009);
        // The sequence is the same for all rows, so two reports on one customer and day would get
        // the same key; a second one needs another sequence. A row whose key cannot be made is
        // left out without a message.
        if (!make_call_report_key(c.customer, date.key, FIRST_SEQUENCE, record.key)) {
            continue;
        }
        put(record.day_number, date.key);
        put(record.call_date, date.text);
        for (int i = 0; i < 2; ++i) {
            // put reads its text at once and cannot take null, so the optional entries are tested
            // one by one, and gaps are allowed here.
            if (c.names[i] != nullptr) put(record.participant_names[i], c.names[i]);
            if (c.titles[i] != nullptr) put(record.participant_titles[i], c.titles[i]);
            if (c.products[i] != nullptr) put(record.products[i], c.products[i]);
            if (c.actions[i] != nullptr) put(record.action_items[i], c.actions[i]);
        }
        // Not tested for null, so a row must always give a potential, if only an empty text.
        put(record.business_potential, c.potential);
        for (int i = 0; i < 3; ++i) {
            if (c.summary[i] != nullptr) put(record.meeting_summary[i], c.summary[i]);
        }
        add(&file, record);
    }
    return file;
}

// Reads the global engine_error, so call it right after the engine call that failed, before
// another one can change the code. It returns 1 for use as the result.
int engine_failure(const char* what, const char* file) {
    std::fprintf(stderr, "tavro-init: %s %s: engine error %d (%s)\n", what, file, engine_error,
                 engine_error_name(engine_error));
    return 1;
}

// Creates the database and inserts its records; on a failure both files
// are removed again. A database that is there is left alone: `there` is
// set.
int write_sample_file(const SampleFile& file, bool* there) {
    const char* index = file.fields[0].index_name;
    *there = exists(file.file) || exists(index);
    // Either file alone is enough to leave the database out. The result is 0 as after a success,
    // and *there tells the caller which of the two it was.
    if (*there) return 0;
    int result = 0;
    if (db_create(file.file, file.record_size, file.field_count, file.fields) != 0) {
        result = engine_failure("creating", file.file);
    } else {
        Database* db = db_open(file.file, "r+", file.field_count, file.fields);
        if (db == nullptr) {
            result = engine_failure("opening", file.file);
        } else {
            if (db_lock(db, DB_LOCK_WRITE) != 0) {
                result = engine_failure("locking", file.file);
            }
            for (size_t i = 0; result == 0 && i < file.records.size(); ++i) {
                if (db_insert(db, file.records[i].data()) != 0) {
                    result = engine_failure("writing", file.file);
                }
            }
            // Closing is tried even after a failed lock or insert, and its own error is reported
            // only if it is the first.
            if (db_close(db) != 0 && result == 0) {
                result = engine_failure("closing", file.file);
            }
        }
    }
    // Neither name was taken at the check above, so these are the files of this call. A
    // half-filled database left behind would count as already there on the next run and never be
    // completed.
    if (result != 0) {
        unlink(file.file);
        unlink(index);
    }
    return result;
}

}  // namespace

int add_sample_records() {
    // The builders run in the order written, and all of them finish before the first file is made.
    // Those using dates leave module_state at the last one asked for, 12-22-2009 from
    // call_reports.
    const SampleFile files[] = {
        customers(),      phone_list(),        products(),        categories(),
        quotas(),         calendar_days(),     tickler_days(),    account_forecasts(),
        product_forecasts(), expense_reports(), personal_info(),   call_reports(),
    };
    // One line for the databases left out, and only when some sample
    // records went in: a data directory that has them all already (every
    // start of `tavro --sample` after the first) is not talked about.
    std::string left_out;
    int added = 0;
    for (const SampleFile& file : files) {
        bool there = false;
        // Stops at the first failure. Databases finished before it stay, and a later run passes
        // over them and goes on with the rest.
        if (write_sample_file(file, &there) != 0) {
            return 1;
        }
        if (there) {
            left_out += left_out.empty() ? "" : ", ";
            left_out += file.file;
        } else {
            added++;
        }
    }
    if (added > 0 && !left_out.empty()) {
        std::fprintf(stderr, "tavro-init: the sample records of %s are left out: those databases are already there\n",
                     left_out.c_str());
    }
    return 0;
}
