// Program start: the suite's programs beside the running executable, one
// replacing another with execv.
#include "program_start.h"

#include "input_script.h"
#include "video.h"

#include "trace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Resolves a program name to a path and replaces the running process with that program.
// program_replace drives the rest: it traces the start through program_trace_argument, gets the
// file from program_path, which asks program_folder for the directory, and then calls execve.
// Nothing after a successful execve runs, so the flush and both hand-over calls must come before
// it.
extern char** environ;

std::string program_folder() {
    const char* bin = std::getenv("TAVRO_BIN");
    if (bin != nullptr && bin[0] != '\0') {
        std::string folder = bin;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    char self[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept back for self[n].
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return ".";
    self[n] = '\0';
    char* slash = std::strrchr(self, '/');
    if (slash == nullptr) return ".";
    // An executable directly under the root has its only slash at the start; cutting there would
    // leave an empty folder, and program_path calls back() on the result.
    if (slash == self) return "/";
    *slash = '\0';
    return self;
}

std::string program_path(const char* name) {
    if (std::strchr(name, '/') != nullptr) return name;
    std::string folder = program_folder();
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

std::string program_trace_argument(const char* arg) {
    if (arg[0] == '\0') return "\"\"";
    std::string text;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(arg); *p != 0; ++p) {
        if (*p == '\\') {
            text += "\\\\";
        } else if (*p > 0x20 && *p < 0x7F && *p != '"') {
            text += static_cast<char>(*p);
        } else {
            // Room for four characters and the terminator: a blank becomes \x20.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", *p);
            text += hex;
        }
    }
    return text;
}

int program_replace(const char* name, const char* const* args) {
    if (name == nullptr || name[0] == '\0' || args == nullptr) {
        errno = EINVAL;
        return -1;
    }
    if (trace_enabled()) {
        std::string line = "start ";
        line += program_trace_argument(name);
        for (const char* const* arg = args; *arg != nullptr; ++arg) {
            line += ' ';
            line += program_trace_argument(*arg);
        }
        trace_event("%s", line.c_str());
    }
    std::string path = program_path(name);
    // The new program starts with empty buffers: what this one wrote goes
    // out first.
    std::fflush(nullptr);
    input_script_hand_on();
    // The next program's window opens where this one is.
    video_keep_window_place();
    execve(path.c_str(), const_cast<char* const*>(args), environ);
    // Kept before tracing, because the calls in between may change errno and the caller reads the
    // reason from it.
    int failure = errno;
    trace_event("start failed %s: %s", program_trace_argument(name).c_str(), std::strerror(failure));
    errno = failure;
    return -1;
}
