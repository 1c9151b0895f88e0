// The printer LPT1: a device written directly, or a command run with an
// argument vector (never a command interpreter).
#include "printer_port.h"

#include "trace.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Where the printer goes, read from the environment at each call so that a
// change of TAVRO_LPT1 takes effect at once.
struct PrinterTarget {
    bool device = false;
    std::string path;               // the device
    std::vector<std::string> words; // the command and its arguments
};

PrinterTarget printer_target() {
    PrinterTarget target;
    const char* value = std::getenv("TAVRO_LPT1");
    std::string text = value != nullptr ? value : "";
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.empty()) text = "lp";

    const char* dir = std::getenv("TAVRO_LPT1_DEVICE_DIR");
    std::string device_dir = dir != nullptr && dir[0] != '\0' ? dir : "/dev";
    if (device_dir.back() != '/') device_dir += '/';
    if (text.compare(0, device_dir.size(), device_dir) == 0) {
        target.device = true;
        target.path = text;
        return target;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = text.find_first_not_of(" \t", pos);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(" \t", start);
        if (end == std::string::npos) end = text.size();
        target.words.push_back(text.substr(start, end - start));
        pos = end;
    }
    return target;
}

bool is_executable_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// True when the command can be run: a path to an executable file, or a
// name found on PATH.
bool command_exists(const std::string& name) {
    if (name.find('/') != std::string::npos) return is_executable_file(name);
    const char* path_value = std::getenv("PATH");
    std::string path = path_value != nullptr ? path_value : "/usr/bin:/bin";
    size_t pos = 0;
    for (;;) {
        size_t end = path.find(':', pos);
        std::string dir = path.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (dir.empty()) dir = ".";
        if (is_executable_file(dir + "/" + name)) return true;
        if (end == std::string::npos) return false;
        pos = end + 1;
    }
}

int device_status(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return PRINTER_STATUS_ABSENT;
    int status = PRINTER_STATUS_READY;
    int lines = 0;
    // A parallel port reports its status lines; the PC's status byte has
    // the acknowledge and error lines the other way round.
    if (ioctl(fd, LPGETSTATUS, &lines) == 0) status = ((lines ^ 0x48) & 0xF8);
    close(fd);
    return status;
}

// Writes all of the bytes, waiting (asleep) while the device is full.
bool write_all(int fd, const char* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t w = write(fd, bytes + done, length - done);
        if (w > 0) {
            done += static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        struct pollfd p = {fd, POLLOUT, 0};
        int ready = poll(&p, 1, PRINTER_STALL_SECONDS * 1000);
        if (ready == 0) return false;
        if (ready < 0 && errno != EINTR) return false;
    }
    return true;
}

// Copies the file to the device. 0, or -1.
int send_to_device(int source, const std::string& device) {
    int fd = open(device.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A reader that goes away must fail the send, not end the program.
    struct sigaction ignore = {};
    struct sigaction saved = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved);
    int result = 0;
    char chunk[8192];
    for (;;) {
        ssize_t n = read(source, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = -1;
            break;
        }
        if (n == 0) break;
        if (!write_all(fd, chunk, static_cast<size_t>(n))) {
            result = -1;
            break;
        }
    }
    if (close(fd) != 0 && result == 0) result = -1;
    sigaction(SIGPIPE, &saved, nullptr);
    return result;
}

// Runs the command with the file as its last argument and waits for it.
// Its exit status (128 + the signal when it was killed), or -1 when it
// could not be started.
int run_command(const std::vector<std::string>& words, const char* path) {
    // A file name that starts with '-' would read as an option.
    std::string file = path[0] == '-' ? std::string("./") + path : std::string(path);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(const_cast<char*>(file.c_str()));
    argv.push_back(nullptr);

    // The command reads nothing from the program's input and writes nothing
    // into its text screen output; its error output stays.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The break-key traps ignore these signals; the command gets them back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGTSTP);
    sigaddset(&defaults, SIGPIPE);
    sigset_t no_mask;
    sigemptyset(&no_mask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &no_mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return -1;

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// The status row of TAVRO_LPT1_STATUS: the reads so far of the setting
// as it was last seen.
struct PrinterState {
    std::string status_setting;
    size_t status_reads = 0;
};

PrinterState printer_state;

// The status byte TAVRO_LPT1_STATUS gives for this read: its values in
// turn, the last one from then on. -1 when the setting is not a row of
// bytes (it is then ignored).
int forced_status(const char* setting) {
    std::vector<int> values;
    const char* p = setting;
    for (;;) {
        char* end = nullptr;
        errno = 0;
        long value = std::strtol(p, &end, 0);
        if (end == p || errno != 0 || value < 0 || value > 0xFF || *p < '0' || *p > '9') return -1;
        values.push_back(static_cast<int>(value));
        if (*end == '\0') break;
        if (*end != ',') return -1;
        p = end + 1;
    }
    if (printer_state.status_setting != setting) {
        printer_state.status_setting = setting;
        printer_state.status_reads = 0;
    }
    size_t i = std::min(printer_state.status_reads, values.size() - 1);
    ++printer_state.status_reads;
    return values[i];
}

}  // namespace

int printer_status(int port) {
    if (port != PRINTER_LPT1) return PRINTER_STATUS_ABSENT;
    const char* forced = std::getenv("TAVRO_LPT1_STATUS");
    if (forced != nullptr && forced[0] != '\0') {
        int value = forced_status(forced);
        if (value >= 0) return value;
    }
    PrinterTarget target = printer_target();
    if (target.device) return device_status(target.path);
    return command_exists(target.words[0]) ? PRINTER_STATUS_READY : PRINTER_STATUS_ABSENT;
}

bool printer_status_ready(int status) {
    return (status & (PRINTER_TIMEOUT | PRINTER_IO_ERROR | PRINTER_PAPER_OUT)) == 0 &&
           (status & PRINTER_NOT_BUSY) != 0 && (status & PRINTER_SELECTED) != 0;
}

int printer_send_file(int port, const char* path) {
    PrinterTarget target = printer_target();
    std::string target_text = target.device ? target.path : joined(target.words);
    const char* file = path != nullptr ? path : "";
    int status = -1;
    if (port == PRINTER_LPT1 && path != nullptr && path[0] != '\0') {
        int source = open(path, O_RDONLY | O_CLOEXEC);
        if (source >= 0) {
            if (target.device) {
                status = send_to_device(source, target.path);
            } else {
                close(source);
                source = -1;
                status = run_command(target.words, path);
            }
            if (source >= 0) close(source);
        }
    }
    trace_event("print %s -> %s status %d", file, target_text.c_str(), status);
    return status == 0 ? 0 : -1;
}
