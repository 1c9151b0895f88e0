// Printing through the machine's real print system, for the tests that CI
// runs once it has set up a print server whose default queue writes PDF
// files into TAVRO_PDF_DIR. Without that setting those tests are skipped,
// so that no other run ever sends a job to a printer.
#pragma once

#include <dirent.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "test_processes.h"

// The folder the print server's PDF queue writes into; "" when the tests
// of the real print system are not asked for.
inline std::string print_system_pdf_dir() {
    const char* dir = std::getenv("TAVRO_PDF_DIR");
    return dir != nullptr ? std::string(dir) : std::string();
}

inline std::set<std::string> pdf_files(const std::string& dir) {
    std::set<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) names.insert(name);
    }
    closedir(d);
    return names;
}

// The print server's completed jobs, one line each.
inline std::string completed_jobs() { return run_program({"/usr/bin/lpstat", "-W", "completed", "-o"}, {}).output; }

struct PrintSystemResult {
    bool queue_empty = false;           // no job left waiting or printing
    std::set<std::string> new_pdfs;     // PDF files that came out
    std::string completed_before, completed_after;
};

// Waits (up to a minute) until the queue has no job left and at least
// `wanted` new PDF files are there.
inline PrintSystemResult wait_for_print_system(const std::string& dir, const std::set<std::string>& before,
                                               const std::string& completed_before, size_t wanted) {
    PrintSystemResult r;
    r.completed_before = completed_before;
    for (int i = 0; i < 600; i++) {
        r.queue_empty = run_program({"/usr/bin/lpstat", "-o"}, {}).output.empty();
        r.new_pdfs.clear();
        for (const std::string& name : pdf_files(dir))
            if (before.count(name) == 0) r.new_pdfs.insert(name);
        if (r.queue_empty && r.new_pdfs.size() >= wanted) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    r.completed_after = completed_jobs();
    return r;
}

inline size_t line_count(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}
