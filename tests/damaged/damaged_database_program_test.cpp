// Every kind of damage in every database, met by the program that opens
// it: the program says so with its status box before it takes a key (or,
// for a database opened by a key, before the key after it), hands back or
// goes on without the file, and leaves every file of the data directory
// byte for byte as the damage left it, whatever is typed after the box.
#include <dirent.h>

#include <map>
#include <string>
#include <vector>

#include "damaged_files.h"
#include "edition_features.h"
#include "program_harness.h"

namespace {

// One database and the program run that opens it.
struct Opener {
    const char* what;
    const char* database;     // NAME of NAME.TDB / NAME.TDX
    const char* path;         // the program
    Row row;                  // its argument vector, argv[0] included
    int keys_before_open;     // the keys of the script that lead to the open
    std::string script;       // those keys, then typing meant to be refused
    // The program goes on without the database after the box (defaults for
    // the parameters, the day again after a pop-up): what is typed then is
    // saved in the sound files, and only the damaged ones must stay as
    // they were.
    bool goes_on = false;
};

std::vector<Opener> openers() {
    const std::string typing = "text Typed\nkey F2\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n";
    const Row calendar = {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "1", "1", "0", "0", "2"};
    const Row tickler = {TICKLER_NAME, TICKLER_NAME, "1", "15", "0", "1", "0", "0", "2"};
    return {
        {"the tickler's day", "TICKLER", TAVRO10_PATH, tickler, 0, typing},
        {"the calendar's day", "CALENDAR", TAVRO9_PATH, calendar, 0, typing},
        {"the parameters in the calendar", "TAVPARAM", TAVRO9_PATH, calendar, 0, typing, true},
        {"the expense report", "EXPENSE", TAVRO8_PATH, {"TAVRO8.EXE", "TAVRO8.EXE", "0", "20", "1", "0", "2"}, 0,
         "text 12\nkey F2\nkey Enter\nkey Esc\nkey Esc\n"},
        {"the account forecast", "FORECAST", TAVRO5_PATH,
         {"TAVRO5.EXE", "0", "15", "1", "2", "1", "0", "0", "Acme Tools", "1", "2"}, 0,
         "text 12\nkey F2\nkey Enter\nkey Esc\nkey Esc\n"},
        {"the product picker", "PRODUCT", TAVRO6_PATH,
         {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"}, 0,
         "key Enter\ntext 12\nkey F2\nkey Esc\nkey Esc\n"},
        {"the call report list", "SCALLREP", TAVRO7_PATH,
         {"TAVRO7.EXE", "TAVRO7.EXE", "0", "5", "0", "0", "ACME", "1", "2"}, 0,
         "key C\ntext Typed\nkey F2\nkey Esc\nkey Esc\n"},
        {"the product forecast", "PFORCAST", TAVRO6_PATH,
         {"TAVRO6.EXE", "0", "15", "3", "2", "1", "0", "0", "", "1", "2"}, 1,
         "key a\ntext 12\nkey F2\nkey Enter\nkey Esc\nkey Esc\n"},
        // The month table is read when a month of a chosen year is shown.
        {"the month table in the date menu", "MONTHS", TAVRO9_PATH,
         {CALENDAR_NAME, CALENDAR_NAME, "0", "15", "2", "1", "0", "0", "2"}, 3,
         "key F\nkey A\nkey L\nkey 3\nkey 0\n" + typing},
        {"the phone list under F5", "PHONE", TAVRO10_PATH, tickler, 1, "key F5\nkey Enter\n" + typing, true},
        {"the help under F10", "TAVHELP", TAVRO10_PATH, tickler, 1, "key F10\nkey Enter\n" + typing, true},
        {"the main menu's parameters", "TAVPARAM", MENU_PATH, {MENU_PATH}, 0, "key Esc\nkey Esc\nkey Esc\n"},
        // The call reports' launch asks for a customer from the list.
        {"the main menu's customer list", "CUSTOMER", MENU_PATH, {MENU_PATH}, 4,
         "key Up\nkey Enter\nkey Down\nkey Enter\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey Esc\n"},
    };
}

// The files of the data directory and their bytes (a directory as a mark).
std::map<std::string, std::string> directory_bytes(const std::string& dir) {
    std::map<std::string, std::string> out;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return out;
    for (dirent* e; (e = readdir(d)) != nullptr;) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        const std::string path = dir + "/" + name;
        if (stat(path.c_str(), &info) != 0) continue;
        out[name] = S_ISDIR(info.st_mode) ? std::string("(directory)") : damage::bytes_of(path);
    }
    closedir(d);
    return out;
}

// Where in the trace the first status box is, and how many keys came
// before it; npos when there is none.
struct BoxAt {
    size_t at = std::string::npos;
    int keys_before = 0;
};

BoxAt first_box(const std::string& trace) {
    BoxAt box;
    size_t line_start = 0;
    while (line_start < trace.size()) {
        size_t end = trace.find('\n', line_start);
        if (end == std::string::npos) end = trace.size();
        const std::string line = trace.substr(line_start, end - line_start);
        if (line.rfind("db status ", 0) == 0 || line.rfind("db missing ", 0) == 0 ||
            line.rfind("db damaged ", 0) == 0) {
            box.at = line_start;
            return box;
        }
        if (line.rfind("key ", 0) == 0) box.keys_before++;
        line_start = end + 1;
    }
    return box;
}

class DamagedDatabaseProgramTest : public ProgramHarness {
protected:
    DamagedDatabaseProgramTest() { init_options = {"--sample"}; }
    void SetUp() override {
        ProgramHarness::SetUp();
        // The menu starts the modules from the suite's folder.
        for (const auto& [name, path] : {std::pair{"TAVRO5.EXE", TAVRO5_PATH}, {"TAVRO6.EXE", TAVRO6_PATH},
                                         {"TAVRO7.EXE", TAVRO7_PATH}, {"TAVRO8.EXE", TAVRO8_PATH},
                                         {CALENDAR_NAME, TAVRO9_PATH}, {TICKLER_NAME, TAVRO10_PATH}})
            install_program(path, name);
        sound = directory_bytes(data);
    }
    // The data directory as tavro-init made it, again.
    void restore() {
        for (const auto& [name, bytes] : directory_bytes(data)) {
            const std::string path = data + "/" + name;
            if (bytes == "(directory)") rmdir(path.c_str());
        }
        for (const auto& [name, bytes] : sound) ASSERT_TRUE(damage::put_bytes(data + "/" + name, bytes)) << name;
        for (const auto& [name, bytes] : directory_bytes(data))
            if (sound.count(name) == 0) unlink((data + "/" + name).c_str());
    }
    std::map<std::string, std::string> sound;
};

TEST_F(DamagedDatabaseProgramTest, EachDamageIsSaidAtOpenAndNoFileIsWritten) {
    for (const Opener& o : openers()) {
        for (const damage::Kind& kind : damage::KINDS) {
            SCOPED_TRACE(std::string(o.what) + ", " + kind.name);
            restore();
            if (!kind.make(data, o.database)) continue;  // too small a file for this kind
            // The damage is one that the check of the files finds.
            const ProgramRun check = run_program({TDBTOOL_PATH, "check", data + "/" + o.database + ".TDB"}, {});
            ASSERT_NE(check.status, 0) << "not damage:\n" << check.output;
            const std::map<std::string, std::string> damaged = directory_bytes(data);

            const ProgramResult r = run_in_data(o.path, o.row, o.script);
            const BoxAt box = first_box(r.trace);
            ASSERT_NE(box.at, std::string::npos) << "no status box:\n" << r.trace;
            EXPECT_EQ(box.keys_before, o.keys_before_open) << "the box after a key:\n" << r.trace;
            // Damage the engine's checks refuse is named in the trace with
            // the check's place; a file that cannot be opened at all (a
            // directory, a missing index) is said by its code alone.
            if (kind.named) {
                const size_t named = r.trace.find("db damage ", box.at);
                EXPECT_NE(named, std::string::npos) << r.trace;
                EXPECT_NE(r.trace.find(".cpp:", named), std::string::npos) << r.trace;
            }
            const std::map<std::string, std::string> after = directory_bytes(data);
            for (const std::string& file : {std::string(o.database) + ".TDB", std::string(o.database) + ".TDX"}) {
                EXPECT_EQ(after.count(file), damaged.count(file)) << file;
                if (damaged.count(file) != 0 && after.count(file) != 0) {
                    EXPECT_TRUE(after.at(file) == damaged.at(file)) << file << " was written:\n" << r.trace;
                }
            }
            if (!o.goes_on) {
                EXPECT_TRUE(after == damaged) << "a file was written:\n" << r.trace;
            }
        }
    }
}

}  // namespace
