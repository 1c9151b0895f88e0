// The trace file: one line per event, appended with a single write() so that
// lines from this program and from a program it starts in its place never
// interleave within a line, and nothing is lost when a program ends abruptly.
#include "trace.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct TraceState {
    bool checked = false;  // TAVRO_TRACE looked at
    int fd = -1;           // open trace file, or -1
};

TraceState trace_state;

void trace_open() {
    if (trace_state.checked) return;
    trace_state.checked = true;
    const char* path = std::getenv("TAVRO_TRACE");
    if (path == nullptr || path[0] == '\0') return;
    // Close-on-exec: a program started in place of this one opens the file
    // again itself, from the same environment variable.
    trace_state.fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (trace_state.fd < 0)
        std::fprintf(stderr, "cannot open trace file %s\n", path);
}

}  // namespace

bool trace_enabled() {
    trace_open();
    return trace_state.fd >= 0;
}

void trace_event(const char* format, ...) {
    if (!trace_enabled()) return;
    char line[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) return;
    // A line longer than the buffer is cut; it still ends with its newline.
    size_t len = static_cast<size_t>(n) < sizeof line - 1 ? static_cast<size_t>(n) : sizeof line - 2;
    line[len++] = '\n';
    size_t done = 0;
    while (done < len) {
        ssize_t w = write(trace_state.fd, line + done, len - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += static_cast<size_t>(w);
    }
}
