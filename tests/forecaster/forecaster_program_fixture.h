// The fixture of the forecaster programs' end-to-end tests: TAVRO5.EXE and
// TAVRO6.EXE run headless as the main menu program starts them (their own
// name in argv[0]), with the virtual clock and a set date, in a fresh data
// directory from tavro-init, the argument recorder standing in for the main
// menu program; stored forecasts put in place through the engine and read
// back with tdbtool.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "edition_features.h"
#include "engine_records.h"
#include "program_harness.h"
#include "snapshot_pixels.h"
#include "database.h"
#include "forecast_records.h"
#include "parameters.h"

namespace {

// Runs the real programs as child processes and judges them by what they leave behind: exit
// status, output, trace, stored records and the arguments of the program they start next. SetUp
// builds a private directory tree, in which a link named TAVRO.EXE leads to the recorder. A test
// usually seeds records, calls run5 or run6 with an argument row and a key script, then checks the
// result with expect_handed_back and forecasts. Database files are opened by bare name, so several
// helpers change the working directory of the whole test process and must change it back.
const std::string DEL(1, '\x7f');

// A launch of the account build: action, mode, type, year, mouse help,
// printer, scope, account, slot, pointer.
Row forecast_row(const std::string& action, const std::string& mode, const std::string& type = "1",
                 const std::string& year = "2", const std::string& account = "Acme Tools",
                 const std::string& slot = "1", const std::string& scope = "0") {
    return {"TAVRO5.EXE", action, mode, type, year, "1", "0", scope, account, slot, "2"};
}

[[maybe_unused]] Row product_row(const std::string& action, const std::string& mode, const std::string& type = "3") {
    return {"TAVRO6.EXE", action, mode, type, "2", "1", "0", "0", "", "1", "2"};
}

// The arguments expected when control returns to the main menu. The quarter comes last, so a test
// can pop it off for a run that sends none.
Row hand_back_row(const std::string& help = "1", const std::string& pointer = "2", const std::string& quarter = "1") {
    return {"0", "TAVRO.EXE", "10", "4", help, "0", "0", pointer, quarter};
}

// A record of the account build with its texts in place, NUL elsewhere.
struct Amounts {
    // The defaults equal what a new forecast stores, so Amounts{} describes an untouched record.
    // Weeks start out empty and then stay NUL in the record.
    std::vector<std::string> months = std::vector<std::string>(12, "0.00");
    std::vector<std::string> quarters = std::vector<std::string>(4, "0.00");
    std::string year = "0.00";
    std::vector<std::string> weeks;
};

// Overwrites bytes in place. The text must end inside its field: a longer one would run into the
// next field, or lengthen the record if it passed the end.
void put(std::string& record, size_t offset, const std::string& text) { record.replace(offset, text.size(), text); }

[[maybe_unused]] std::string account_record(const std::string& key, const std::string& first_year, const Amounts& a,
                           const std::string& second_year = "") {
    std::string r(FORECAST_RECORD_SIZE, '\0');
    put(r, 0, key);
    put(r, 120, first_year);
    put(r, 125, second_year);
    for (size_t m = 0; m < a.months.size(); m++) put(r, 130 + 12 * m, a.months[m]);
    for (size_t q = 0; q < a.quarters.size(); q++) put(r, 274 + 16 * q, a.quarters[q]);
    put(r, 338, a.year);
    for (size_t w = 0; w < a.weeks.size(); w++) put(r, 370 + 11 * w, a.weeks[w]);
    return r;
}

using ForecastRun = ProgramResult;

// The answer a print run gives the copies prompt after its printer check
// where the edition asks (below 200): one copy.
const std::string COPIES = copies_answer(MULTI_PRINT_EDITION);

class ForecasterProgramFixture : public ProgramHarness {
protected:
    // One run of a program (by path) with this argument vector, argv[0] included.
    ForecastRun run_forecaster(const std::string& path, const Row& row, const std::string& script = "") {
        return run_in_data(path, row, script, extra_env);
    }
    ForecastRun run5(const Row& row, const std::string& script = "") { return run_forecaster(TAVRO5_PATH, row, script); }
    ForecastRun run6(const Row& row, const std::string& script = "") { return run_forecaster(TAVRO6_PATH, row, script); }

    void expect_handed_back(const ForecastRun& result, const Row& row = hand_back_row()) {
        ProgramHarness::expect_handed_back(result, row);
        EXPECT_TRUE(has(result.trace, "message 18")) << "the Returning To notice";
    }

    // Every stored record of a database, in key order, padded to its size.
    std::vector<std::string> stored(const std::string& file, size_t size) {
        std::vector<std::string> out = records(file);
        for (std::string& record : out) record.resize(size, '\0');
        return out;
    }
    std::vector<std::string> forecasts() { return stored("FORECAST.TDB", FORECAST_RECORD_SIZE); }

    // Puts records into a database through the engine, creating it.
    void seed(const char* file, uint16_t size, const FieldDescriptor* fields, const std::vector<std::string>& records) {
        insert_with_engine(data, file, size, FORECAST_FIELD_COUNT, fields, records);
    }
    // The product list (85-byte records keyed on the model number) and the
    // category list (31 bytes, keyed on the name), created with the records
    // given.
    void seed_products(const std::vector<std::string>& products) {
        const FieldDescriptor product_key[1] = {{0, 11, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODUCT.TDX"}};
        insert_with_engine(data, "PRODUCT.TDB", 85, 1, product_key, products);
    }
    void seed_categories(const std::vector<std::string>& categories) {
        const FieldDescriptor category_key[1] = {{0, 31, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODCAT.TDX"}};
        insert_with_engine(data, "PRODCAT.TDB", 31, 1, category_key, categories);
    }
    // A product record: model, name, category, price.
    static std::string product(const std::string& model, const std::string& name, const std::string& category = "",
                               const std::string& price = "") {
        std::string record(85, '\0');
        record.replace(0, model.size(), model);
        record.replace(11, name.size(), name);
        record.replace(42, category.size(), category);
        record.replace(73, price.size(), price);
        return record;
    }
    static std::string category(const std::string& name) {
        std::string record(31, '\0');
        record.replace(0, name.size(), name);
        return record;
    }
    void seed_forecasts(const std::vector<std::string>& records) {
        seed(FORECAST_FILE, FORECAST_RECORD_SIZE, FORECAST_FIELDS, records);
    }

    // Record "2" of TAVPARAM.TDB read, changed and stored again.
    template <class Change>
    void change_parameters(Change change) {
        InDirectory in(data);
        Database* db = db_open("TAVPARAM.TDB", "r+", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(db_lock(db, DB_LOCK_WRITE_WAIT), 0);
        ParameterRecord record{};
        EXPECT_EQ(db_find(db, 0, "2"), 1);
        EXPECT_EQ(db_read_record(db, &record), 0);
        EXPECT_EQ(db_delete_current(db), 0);
        change(record);
        EXPECT_EQ(db_insert(db, &record), 0);
        EXPECT_EQ(db_close(db), 0);
    }
    // The fiscal start quarter of record "2" of TAVPARAM.TDB.
    void set_fiscal_quarter(int quarter) {
        change_parameters([quarter](ParameterRecord& record) {
            record.fiscal_start_quarter[0] = static_cast<uint8_t>(quarter);
            record.fiscal_start_quarter[1] = 0;
        });
    }
    // The area code of record "2" of TAVPARAM.TDB.
    void set_area_code(const std::string& code) {
        change_parameters([&code](ParameterRecord& record) {
            std::memset(record.area_code, 0, sizeof record.area_code);
            std::memcpy(record.area_code, code.data(), code.size());
        });
    }
    std::string stored_area_code() {
        InDirectory in(data);
        std::string code = "none";
        Database* db = db_open("TAVPARAM.TDB", "r", PARAMETER_FIELD_COUNT, PARAMETER_FIELDS);
        ParameterRecord record{};
        if (db != nullptr && db_lock(db, DB_LOCK_READ_WAIT) == 0 && db_find(db, 0, "2") == 1 &&
            db_read_record(db, &record) == 0)
            code.assign(record.area_code, sizeof record.area_code);
        if (db != nullptr) db_close(db);
        return code;
    }

    bool data_file(const std::string& name) { return access((data + "/" + name).c_str(), F_OK) == 0; }

    // Settings every run sees: a printer that is ready, and a command that
    // prints nothing (a test that prints sets its own); a test adds more
    // (TAVRO_COM1 for the dialer).
    std::vector<std::string> extra_env = {"TAVRO_LPT1_STATUS=0x90", "TAVRO_LPT1=false"};
};

// An edit is stored under exactly this key, while a new forecast adds DEL and the first free
// number, such as "0001".
const std::string K = "Acme Tools" + DEL + "~b" + DEL;  // type 1, fiscal year 1995

}  // namespace
