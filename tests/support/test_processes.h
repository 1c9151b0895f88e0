// Helpers for the tests that run programs: a fresh temporary directory,
// running a program with a changed environment and taking its output, and
// reading back files.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "test_files.h"

extern char** environ;

// A new empty directory under TMPDIR (or /tmp); "" when none can be made.
inline std::string make_temp_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/tavro-io-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data()) != nullptr ? std::string(name.data()) : std::string();
}


// Splits text into pieces that each end at the separator.
inline std::vector<std::string> split_after(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

inline std::vector<std::string> read_lines(const std::string& path) {
    return split_after(read_file(path), '\n');
}

// One run of the argument recorder: its argument vector and environment.
struct Recorded {
    std::vector<std::string> args;
    std::vector<std::string> env;
};

// The runs recorded in a file of the argument recorder, in order.
inline std::vector<Recorded> read_records(const std::string& path) {
    std::vector<Recorded> runs;
    std::vector<std::string> items = split_after(read_file(path), '\0');
    size_t i = 0;
    while (i < items.size() && items[i].rfind("argc=", 0) == 0) {
        Recorded run;
        size_t argc = std::strtoul(items[i].c_str() + 5, nullptr, 10);
        ++i;
        for (size_t k = 0; k < argc && i < items.size(); ++k) run.args.push_back(items[i++]);
        if (i < items.size() && items[i].rfind("env=", 0) == 0) {
            size_t envc = std::strtoul(items[i].c_str() + 4, nullptr, 10);
            ++i;
            for (size_t k = 0; k < envc && i < items.size(); ++k) run.env.push_back(items[i++]);
        }
        runs.push_back(run);
    }
    return runs;
}

struct ProgramRun {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // what it wrote to standard output
};

// This process's environment with changes: "NAME=VALUE" sets, "NAME" removes.
inline std::vector<std::string> changed_environment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        bool changed = false;
        for (const std::string& change : changes) changed = changed || name_of(change) == name_of(entry);
        if (!changed) env.push_back(entry);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos) env.push_back(change);
    return env;
}

// A program started by a test gets no printer unless the test names one:
// the machine's own print command (or a printer setting of the person who
// runs the tests) is never used. The command named here does not exist, so
// the printer reads as absent and a send fails, as on a machine without
// a print system.
constexpr const char* NO_PRINTER = "/nonexistent/tavro-test-printer";

inline std::vector<std::string> with_test_printer(const std::vector<std::string>& changes) {
    std::vector<std::string> out = changes;
    auto names = [&](const char* name) {
        for (const std::string& c : changes)
            if (c.substr(0, c.find('=')) == name) return true;
        return false;
    };
    if (!names("TAVRO_LPT1")) out.push_back(std::string("TAVRO_LPT1=") + NO_PRINTER);
    if (!names("TAVRO_LPT1_STATUS")) out.push_back("TAVRO_LPT1_STATUS");
    if (!names("TAVRO_LPT1_DEVICE_DIR")) out.push_back("TAVRO_LPT1_DEVICE_DIR");
    return out;
}

inline std::vector<char*> pointer_row(std::vector<std::string>& strings) {
    std::vector<char*> row;
    for (std::string& s : strings) row.push_back(s.data());
    row.push_back(nullptr);
    return row;
}

// A program started by start_program: its process and the read end of its
// standard output.
struct StartedProgram {
    pid_t pid = -1;
    int output_fd = -1;
};

// Starts the program at path with its argument vector (argv[0] included)
// and a changed environment, standard input empty (or the file input),
// standard output into a pipe; in the folder dir when one is given.
inline StartedProgram spawn_program(const std::string& path, std::vector<std::string> args,
                                    const std::vector<std::string>& changes, const std::string& dir = "",
                                    const std::string& input = "") {
    StartedProgram started;
    std::vector<std::string> env = changed_environment(with_test_printer(changes));
    std::vector<char*> argv = pointer_row(args);
    std::vector<char*> envp = pointer_row(env);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        return started;
    }
    started.pid = pid;
    started.output_fd = pipe_fds[0];
    return started;
}

// Starts a program by the path in its argv[0] (see spawn_program).
inline StartedProgram start_program(std::vector<std::string> args, const std::vector<std::string>& changes,
                                    const std::string& dir = "") {
    const std::string path = args.empty() ? std::string() : args[0];
    return spawn_program(path, std::move(args), changes, dir);
}

// Reads the started program's output to its end and waits for it to exit.
inline ProgramRun finish_program(StartedProgram started) {
    ProgramRun run;
    if (started.pid < 0) return run;
    char chunk[4096];
    ssize_t n;
    while ((n = read(started.output_fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        run.output.append(chunk, static_cast<size_t>(n));
    }
    close(started.output_fd);
    int status = 0;
    while (waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ProgramRun run_program(std::vector<std::string> args, const std::vector<std::string>& changes,
                              const std::string& dir = "") {
    return finish_program(start_program(std::move(args), changes, dir));
}
