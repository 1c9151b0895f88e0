// Helpers for the shell's tests: a scratch directory that a test works in
// (the current directory while the test runs), the suite's fonts copied in,
// and a program run in a child process with its own directory and
// environment.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "test_files.h"

extern char** environ;

inline std::string make_scratch() {
    char pattern[] = "/tmp/tavro-shell-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made != nullptr ? std::string(made) : std::string();
}

#ifdef TAVRO_FONT_DIR
// Copies the six fonts into dir, all but the one named by `leave_out`.
inline bool copy_fonts(const std::string& dir, const char* leave_out = nullptr) {
    const char* names[] = {"HLV13.GFT", "HLV16.GFT", "HLV20.GFT", "SSM15.GFT", "BIT5X8.GFT", "BIT5X7.GFT"};
    for (const char* name : names) {
        if (leave_out != nullptr && std::strcmp(name, leave_out) == 0) continue;
        std::string bytes = read_file(std::string(TAVRO_FONT_DIR) + "/" + name);
        if (bytes.empty() || !write_file(dir + "/" + name, bytes)) return false;
    }
    return true;
}
#endif

// A test that works inside its own scratch directory.
struct InScratchDir {
    std::string dir;
    std::string previous;
    void enter() {
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
        dir = make_scratch();
        if (!dir.empty() && chdir(dir.c_str()) != 0) dir.clear();
    }
    void leave() {
        if (!previous.empty() && chdir(previous.c_str()) != 0) {
        }
        remove_tree(dir);
    }
};

struct ChildRun {
    int status = -1;     // exit status, -1 when it did not exit normally
    std::string output;  // its standard output
};

// Runs a program (by path) in directory `dir` with its argument vector and
// this environment changed by "NAME=VALUE" entries; standard input empty.
inline ChildRun run_child(const std::string& path, const std::vector<std::string>& args, const std::string& dir,
                          const std::vector<std::string>& env_changes) {
    ChildRun run;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool changed = false;
        for (const std::string& c : env_changes) changed = changed || c.substr(0, c.find('=')) == name;
        if (!changed) env.push_back(entry);
    }
    for (const std::string& c : env_changes) env.push_back(c);
    std::vector<char*> argv;
    std::vector<std::string> arg_copy = args;
    for (std::string& a : arg_copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        int null_fd = open("/dev/null", O_RDONLY);
        if (null_fd >= 0) dup2(null_fd, 0);
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execve(path.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return run;
    }
    char chunk[4096];
    ssize_t n;
    while ((n = read(fds[0], chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.output.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
