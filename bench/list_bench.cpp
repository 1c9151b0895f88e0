// list_bench: what a person waits for in the lists and the import, timed
// through the built programs run headless in fresh data directories.
// Not a test; run it by hand:
//   build/bin/list_bench [--bin DIR] [--products N] [--days N] [--real-clock]
//
// Picker: TAVRO5.EXE opens the product picker of an account-and-product
// forecast over N products (20,000 unless given); each run is timed from
// start to hand-back on the virtual clock (so the pauses of the list do
// not count), and a run that only opens and leaves the list is taken off:
// F6 through every page, F6 twenty times at the start and after a jump of
// the coarse bar near the end, and the jump alone.
// Import: TAVRO9.EXE imports N days (5,000 unless given) from a text file;
// on the virtual clock the time is the work, on the real clock
// (--real-clock) the pauses too. The run of a one-day file is taken off.
//
// DIR holds the programs (TAVRO5.EXE, TAVRO9.EXE, tavro-init); by default
// the folder of this program, so a build of another version can be timed
// with the same bench.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "database.h"

extern char** environ;

namespace {

struct Settings {
    std::string bin;
    int products = 20000;
    int days = 5000;
    bool real_clock = false;
};

double now_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "list_bench: %s\n", what.c_str());
    std::exit(1);
}

std::string own_folder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) fail("cannot find the program's own folder");
    path[n] = '\0';
    std::string p(path);
    return p.substr(0, p.rfind('/'));
}

void write_text(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) fail("cannot write " + path);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Runs a program with an argument vector in a folder; its exit status.
int run(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
        const std::string& folder) {
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; e++) {
        const std::string entry(*e);
        if (entry.rfind("TAVRO_", 0) == 0) continue;
        env_text.push_back(entry);
    }
    for (const std::string& e : extra_env) env_text.push_back(e);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env_text) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (folder + "/../stderr").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    char old[4096];
    if (getcwd(old, sizeof old) == nullptr || chdir(folder.c_str()) != 0) fail("cannot enter " + folder);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    if (chdir(old) != 0) fail("cannot go back");
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) fail("cannot start " + path);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// A fresh data directory under root, with a stand-in main menu program
// (the hand-back starts it and it ends at once).
struct Place {
    std::string root, data, stand_in;
};

Place make_place(const Settings& s, const std::string& name) {
    char pattern[] = "/tmp/list-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) fail("cannot make a folder");
    Place p{pattern, std::string(pattern) + "/" + name, std::string(pattern) + "/menu"};
    if (mkdir(p.stand_in.c_str(), 0755) != 0) fail("cannot make the stand-in folder");
    for (const char* menu : {"/TAVRO.EXE", "/PTAVRO.EXE"})
        if (symlink("/bin/true", (p.stand_in + menu).c_str()) != 0) fail("cannot make the stand-in");
    if (run(s.bin + "/tavro-init", {"tavro-init", p.data}, {}, p.root) != 0) fail("tavro-init failed");
    return p;
}

void remove_place(const Place& p) {
    // Only what the bench made: the data files, the stand-in, the logs.
    const std::vector<std::string> folders = {p.data, p.stand_in};
    for (const std::string& folder : folders) {
        const std::string listing = folder;
        if (DIR* d = opendir(listing.c_str())) {
            while (dirent* e = readdir(d)) {
                if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
                unlink((folder + "/" + e->d_name).c_str());
            }
            closedir(d);
        }
        rmdir(folder.c_str());
    }
    unlink((p.root + "/stderr").c_str());
    unlink((p.root + "/script").c_str());
    rmdir(p.root.c_str());
}

std::vector<std::string> program_env(const Place& p, bool real_clock) {
    std::vector<std::string> env = {"TAVRO_VIDEO=headless", "TAVRO_DATE=2009-12-31", "TAVRO_BIN=" + p.stand_in,
                                    "TAVRO_INPUT=" + p.root + "/script"};
    if (!real_clock) env.push_back("TAVRO_CLOCK=virtual");
    return env;
}

void make_products(const Place& p, int count) {
    const FieldDescriptor key[1] = {{0, 11, 24, FIELD_INDEXED | FIELD_UNIQUE, "PRODUCT.TDX"}};
    char old[4096];
    if (getcwd(old, sizeof old) == nullptr || chdir(p.data.c_str()) != 0) fail("cannot enter the data folder");
    if (db_create("PRODUCT.TDB", 85, 1, key) != 0) fail("cannot create PRODUCT.TDB");
    Database* db = db_open("PRODUCT.TDB", "r+", 1, key);
    if (db == nullptr || db_lock(db, DB_LOCK_WRITE_WAIT) != 0) fail("cannot open PRODUCT.TDB");
    for (int i = 1; i <= count; i++) {
        char record[85] = {};
        char model[16], description[32];
        std::snprintf(model, sizeof model, "M%07d", i % 10000000);
        std::snprintf(description, sizeof description, "Product %07d", i % 10000000);
        std::memcpy(record, model, std::strlen(model));
        std::memcpy(record + 11, description, std::strlen(description));
        std::memcpy(record + 42, "Tools", 5);
        std::memcpy(record + 73, "1.00", 4);
        if (db_insert(db, record) != 0) fail("cannot insert a product");
    }
    if (db_close(db) != 0) fail("cannot close PRODUCT.TDB");
    if (chdir(old) != 0) fail("cannot go back");
}

// The seconds of one run of TAVRO5's picker with this script (Esc added).
double picker_run(const Settings& s, const Place& p, const std::string& script) {
    write_text(p.root + "/script", script + "key Esc\n");
    const std::vector<std::string> row = {"TAVRO5.EXE", "0", "15", "2", "2", "1", "0", "0", "Acme Tools", "1", "2"};
    const double start = now_seconds();
    const int status = run(s.bin + "/TAVRO5.EXE", row, program_env(p, false), p.data);
    const double took = now_seconds() - start;
    if (status != 0) fail("TAVRO5.EXE ended with status " + std::to_string(status));
    return took;
}

std::string repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += line;
    return out;
}

void bench_picker(const Settings& s) {
    Place p = make_place(s, "picker");
    make_products(p, s.products);
    const int pages = (s.products + 15) / 16;
    // The coarse bar's track near its bottom: a jump to the last blocks.
    const std::string jump = "press 35 236\nrelease 35 236\n";
    const double base = picker_run(s, p, "");
    const double all = picker_run(s, p, repeat("key F6\n", pages - 1)) - base;
    const double start20 = picker_run(s, p, repeat("key F6\n", 20)) - base;
    const double jumped = picker_run(s, p, jump) - base;
    const double end20 = picker_run(s, p, jump + repeat("key F6\n", 20)) - base - jumped;
    std::printf("picker, %d products (%d pages), virtual clock, list opened and left: %.3f s\n", s.products, pages,
                base);
    std::printf("  F6 to the last page:           %8.3f s  (%.3f ms a page)\n", all, 1000.0 * all / (pages - 1));
    std::printf("  20 x F6 from the first page:   %8.3f s  (%.3f ms a page)\n", start20, 1000.0 * start20 / 20);
    std::printf("  coarse bar jump near the end:  %8.3f s\n", jumped);
    std::printf("  20 x F6 after that jump:       %8.3f s  (%.3f ms a page)\n", end20, 1000.0 * end20 / 20);
    remove_place(p);
}

// The seconds of one import of `days` calendar days.
double import_run(const Settings& s, int days) {
    Place p = make_place(s, "import");
    std::string text;
    // Days from 01-01-94 on, one a line, each with a line of text.
    int month = 1, day = 1, year = 94;
    static const int LENGTHS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int i = 0; i < days; i++) {
        char line[64];
        std::snprintf(line, sizeof line, "%02d-%02d-%02d|Day %d\n", month, day, year % 100, i + 1);
        text += line;
        const int length = LENGTHS[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
        if (++day > length) {
            day = 1;
            if (++month > 12) {
                month = 1;
                year++;
            }
        }
    }
    write_text(p.data + "/DAYS.TXT", text);
    write_text(p.root + "/script", "text DAYS.TXT\nkey Enter\nkey x\n");
    const std::vector<std::string> row = {"TAVRO9.EXE", "TAVRO9.EXE", "49", "0", "0", "1", "0", "0", "2"};
    const double start = now_seconds();
    const int status = run(s.bin + "/TAVRO9.EXE", row, program_env(p, s.real_clock), p.data);
    const double took = now_seconds() - start;
    if (status != 0) fail("TAVRO9.EXE ended with status " + std::to_string(status));
    remove_place(p);
    return took;
}

void bench_import(const Settings& s) {
    const double base = import_run(s, 1);
    const double all = import_run(s, s.days) - base;
    std::printf("import, %d days, %s clock, a one-day import: %.3f s\n", s.days, s.real_clock ? "real" : "virtual",
                base);
    std::printf("  the other days:                %8.3f s  (%.1f us a day)\n", all, 1e6 * all / (s.days - 1));
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    s.bin = own_folder();
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--bin" && has_value)
            s.bin = argv[++i];
        else if (a == "--products" && has_value)
            s.products = std::atoi(argv[++i]);
        else if (a == "--days" && has_value)
            s.days = std::atoi(argv[++i]);
        else if (a == "--real-clock")
            s.real_clock = true;
        else {
            std::fprintf(stderr, "usage: list_bench [--bin DIR] [--products N] [--days N] [--real-clock]\n");
            return 2;
        }
    }
    if (s.products < 40 || s.days < 2) fail("at least 40 products and 2 days");
    if (s.days > 5800) fail("at most 5800 days (the suite's years)");
    bench_picker(s);
    bench_import(s);
    return 0;
}
