// Helpers for the utilities' tests: a scratch directory that is the
// current directory while a test runs, a program run in a child process
// with its output and exit status, a piece of test code run in a forked
// child (for paths that show a box and wait for a key), and an independent
// calendar to judge dates by.
#pragma once

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "test_files.h"

// A directory of its own for one test, entered at construction and removed
// with everything in it at the end.
struct ScratchDir {
    std::string dir;
    std::string previous;
    ScratchDir() {
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
        char pattern[] = "/tmp/tavro-dates-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made != nullptr) dir = made;
        if (!dir.empty() && chdir(dir.c_str()) != 0) dir.clear();
    }
    ~ScratchDir() {
        if (chdir(previous.c_str()) != 0) {
        }
        remove_tree(dir);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};


struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program at `path` with this argument vector (argv[0] included)
// in the current directory, standard input empty, both outputs collected.
inline ProgramRun run_program(const std::string& path, std::vector<std::string> args) {
    ProgramRun run;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char out_name[] = "/tmp/tavro-dates-out-XXXXXX";
    char err_name[] = "/tmp/tavro-dates-err-XXXXXX";
    const int out_fd = mkstemp(out_name);
    const int err_fd = mkstemp(err_name);
    if (out_fd < 0 || err_fd < 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null_fd = open("/dev/null", O_RDONLY);
        if (null_fd >= 0) dup2(null_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    close(out_fd);
    close(err_fd);
    run.out = read_file(out_name);
    run.err = read_file(err_name);
    unlink(out_name);
    unlink(err_name);
    return run;
}

// Runs `body` in a forked child and returns its exit status (-1 when it
// ended by a signal). The child ends with body's result, so a box that
// waits for a key, or a hand-back that replaces the process, cannot take
// the test process with it.
inline int run_forked(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The weekday of a Gregorian date by Zeller's congruence, 0 Sunday .. 6
// Saturday: kept apart from the suite's own day counting on purpose.
inline int zeller_weekday(int year, int month, int day) {
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const int k = year % 100;
    const int j = year / 100;
    const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 Saturday
    return (h + 6) % 7;
}

// Days from 1 January 1970 of a Gregorian date.
inline long days_from_civil(long y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline int real_month_length(int year, int month) {
    return static_cast<int>(days_from_civil(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) -
                            days_from_civil(year, month, 1));
}
