// Every help screen number that the suite's code sets has its record in
// the help database that tavro-init installs. The numbers are collected
// from the sources: the three-digit texts on lines that set or show a help
// number, inside routines whose name speaks of help, in HELP_ constants
// and in the forecast screens' tables of help numbers.
#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <cctype>
#include <set>
#include <string>

#include "database.h"
#include "help_record.h"
#include "program_harness.h"

namespace {

void sources_under(const std::string& dir, std::vector<std::string>* out) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            sources_under(path, out);
        else if (name.ends_with(".cpp") || name.ends_with(".h"))
            out->push_back(path);
    }
    closedir(d);
}

// Every three-digit number in double quotes on the line.
void quoted_numbers(const std::string& line, std::set<std::string>* found) {
    for (size_t i = 0; i + 4 < line.size(); ++i) {
        if (line[i] != '"' || line[i + 4] != '"') continue;
        const std::string n = line.substr(i + 1, 3);
        if (std::isdigit(static_cast<unsigned char>(n[0])) && std::isdigit(static_cast<unsigned char>(n[1])) &&
            std::isdigit(static_cast<unsigned char>(n[2])))
            found->insert(n);
    }
}

bool identifier_char(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

// The opening line of a routine whose name holds "help":
// "type name_with_help...(args) {".
bool opens_help_routine(const std::string& line) {
    if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0])) || !line.ends_with(") {")) return false;
    for (size_t at = line.find("help"); at != std::string::npos; at = line.find("help", at + 1)) {
        size_t end = at + 4;
        while (end < line.size() && identifier_char(line[end])) ++end;
        if (end < line.size() && line[end] == '(') return true;
    }
    return false;
}

// A line that sets a help screen number: the word itself, the help calls,
// or a constant HELP_NAME = "...".
bool sets_help_number(const std::string& line) {
    if (line.find("help_screen_number") != std::string::npos || line.find("show_help(") != std::string::npos ||
        line.find("set_help(") != std::string::npos)
        return true;
    for (size_t at = line.find("HELP_"); at != std::string::npos; at = line.find("HELP_", at + 1)) {
        size_t end = at + 5;
        while (end < line.size() && (std::isupper(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
        if (end > at + 5 && line.compare(end, 4, " = \"") == 0) return true;
    }
    return false;
}

std::set<std::string> collect_help_numbers() {
    std::vector<std::string> files;
    sources_under(std::string(SOURCE_DIR) + "/src", &files);
    sources_under(std::string(SOURCE_DIR) + "/programs", &files);
    std::set<std::string> found;
    for (const std::string& path : files) {
        std::ifstream in(path);
        const bool table = path.ends_with("forecast_screen_tables.cpp");
        bool in_help_routine = false;
        std::string line;
        while (std::getline(in, line)) {
            if (opens_help_routine(line)) in_help_routine = true;
            if (in_help_routine || table || sets_help_number(line)) quoted_numbers(line, &found);
            if (line == "}") in_help_routine = false;
        }
    }
    return found;
}

class HelpNumbersTest : public ProgramHarness {};

TEST_F(HelpNumbersTest, EveryHelpNumberTheCodeSetsHasARecord) {
    const std::set<std::string> numbers = collect_help_numbers();
    // The collection finds the screens of every program.
    for (const char* known : {"006", "014", "033", "037", "041", "046", "053", "068", "071", "095", "119", "160"})
        EXPECT_TRUE(numbers.count(known)) << known;
    ASSERT_EQ(chdir(data.c_str()), 0);
    Database* db = db_open(HELP_DATABASE_FILE, "r", HELP_FIELD_COUNT, HELP_FIELDS);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db_lock(db, DB_LOCK_READ), 0);
    for (const std::string& n : numbers) {
        EXPECT_EQ(db_find(db, 0, n.c_str()), 1) << "no help record " << n;
        if (db_find(db, 0, n.c_str()) != 1) continue;
        HelpRecord r{};
        ASSERT_EQ(db_read_field(db, 1, r.codes), 0);
        // Each record ends with its end line.
        bool ends = false;
        for (const auto& code : r.codes) ends = ends || code[0] == '9';
        EXPECT_TRUE(ends) << n;
    }
    db_close(db);
}

}  // namespace
