// The input script: parsed at load into a list of events, applied one at a
// time as the program polls for input.
#include "input_script.h"

#include "clock_control.h"
#include "keyboard.h"
#include "mouse_driver.h"
#include "page_store.h"
#include "trace.h"
#include "video.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// EV_TAP: the button goes down and up again within one poll, as a quick
// click between two polls of a window does.
enum ScriptKind { EV_KEY, EV_BREAK, EV_MOVE, EV_PRESS, EV_RELEASE, EV_TAP, EV_WAIT, EV_SNAP, EV_POINTER };

constexpr size_t SNAP_NAME_MAX = 64;
constexpr uint32_t WAIT_MAX = 1000000;  // about 15 hours of ticks
constexpr size_t SCRIPT_MAX_BYTES = 16 * 1024 * 1024;
// Polls without a new event before a snapshot is taken: a screen loop polls
// a few times a round (a key, two buttons, x and y), so after this many it
// has come round at least twice and answered the last event on the screen.
constexpr int SNAP_SETTLE_POLLS = 12;

struct ScriptEvent {
    ScriptKind kind;
    int a, b;       // key: code, scan; mouse: x, y; wait: ticks
    int button;     // press and release
    char name[SNAP_NAME_MAX + 1];  // snap
};

struct ScriptData {
    bool given = false;
    std::vector<ScriptEvent> events;
    size_t next = 0;
    bool waiting = false;      // a real-clock wait has started
    uint64_t wait_until = 0;   // clock_run_ticks() at which it ends
    int quiet_polls = 0;       // polls in a row that applied no key or mouse event
};

ScriptData script;

bool parse_int(const char*& p, long lo, long hi, long& out) {
    while (*p == ' ' || *p == '\t') p++;
    if (*p == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p || errno != 0 || v < lo || v > hi) return false;
    if (*end != '\0' && *end != ' ' && *end != '\t') return false;
    p = end;
    out = v;
    return true;
}

bool at_end(const char* p) {
    while (*p == ' ' || *p == '\t') p++;
    return *p == '\0';
}

// A snapshot name stays a plain file name in the snapshot folder.
bool good_snap_name(const char* s) {
    size_t n = std::strlen(s);
    if (n == 0 || n > SNAP_NAME_MAX || s[0] == '.') return false;
    for (size_t i = 0; i < n; i++) {
        char c = s[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

ScriptEvent make(ScriptKind kind, int a, int b, int button = MOUSE_LEFT) {
    ScriptEvent e{};
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.button = button;
    return e;
}

// Parses one line (without its line end) into events. Returns an error
// message, or nullptr.
const char* parse_line(const char* line, std::vector<ScriptEvent>& out) {
    const char* p = line;
    while (*p == ' ' || *p == '\t') p++;
    if (*p == '\0' || *p == '#') return nullptr;
    const char* word = p;
    while (*p != '\0' && *p != ' ' && *p != '\t') p++;
    std::string verb(word, static_cast<size_t>(p - word));
    if (verb == "text") {
        // The rest of the line after one blank, exactly as written.
        if (*p == '\0') return "text needs a string";
        p++;
        if (*p == '\0') return "text needs a string";
        for (; *p != '\0'; p++) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c == 0x7F) return "text holds a control character";
            out.push_back(make(EV_KEY, c, 0));
        }
        return nullptr;
    }
    if (verb == "key") {
        // Blanks around the name are not part of it, but a name of blanks
        // only (after the one that follows the verb) is the blank key, also
        // spelled Space.
        if (*p == ' ' || *p == '\t') p++;
        const char* begin = p;
        while (*begin == ' ' || *begin == '\t') begin++;
        const char* end = begin + std::strlen(begin);
        while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) end--;
        if (begin == end && *p != '\0') {
            begin = " ";
            end = begin + 1;
        }
        std::string name(begin, static_cast<size_t>(end - begin));
        int code = 0, scan = 0;
        if (name.empty()) return "key needs a name";
        for (int b = BREAK_CTRL_C; b <= BREAK_SYSRQ; b++) {
            if (strcasecmp(name.c_str(), break_key_name(static_cast<BreakKey>(b))) == 0) {
                out.push_back(make(EV_BREAK, b, 0));
                return nullptr;
            }
        }
        if (!key_from_name(name.c_str(), code, scan)) return "unknown key name";
        out.push_back(make(EV_KEY, code, scan));
        return nullptr;
    }
    if (verb == "click" || verb == "rclick" || verb == "press" || verb == "release" || verb == "move" ||
        verb == "tap") {
        long x = 0, y = 0;
        if (!parse_int(p, 0, SCREEN_WIDTH - 1, x) || !parse_int(p, 0, SCREEN_HEIGHT - 1, y) || !at_end(p))
            return "needs X 0..639 and Y 0..349";
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        int button = verb == "rclick" ? MOUSE_RIGHT : MOUSE_LEFT;
        if (verb == "move") {
            out.push_back(make(EV_MOVE, ix, iy));
        } else if (verb == "press") {
            out.push_back(make(EV_PRESS, ix, iy, button));
        } else if (verb == "release") {
            out.push_back(make(EV_RELEASE, ix, iy, button));
        } else if (verb == "tap") {
            out.push_back(make(EV_TAP, ix, iy, button));
        } else {
            out.push_back(make(EV_PRESS, ix, iy, button));
            out.push_back(make(EV_RELEASE, ix, iy, button));
        }
        return nullptr;
    }
    if (verb == "wait") {
        long n = 0;
        if (!parse_int(p, 0, WAIT_MAX, n) || !at_end(p)) return "wait needs a tick count 0..1000000";
        out.push_back(make(EV_WAIT, static_cast<int>(n), 0));
        return nullptr;
    }
    if (verb == "snap") {
        while (*p == ' ' || *p == '\t') p++;
        std::string name(p);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        if (!good_snap_name(name.c_str())) return "snap needs a name of letters, digits, '_', '-' and '.'";
        ScriptEvent e = make(EV_SNAP, 0, 0);
        std::memcpy(e.name, name.c_str(), name.size() + 1);
        out.push_back(e);
        return nullptr;
    }
    if (verb == "pointer") {
        if (!at_end(p)) return "pointer takes nothing after it";
        out.push_back(make(EV_POINTER, 0, 0));
        return nullptr;
    }
    return "unknown event";
}

void take_snapshot(const char* name) {
    const char* dir = std::getenv("TAVRO_SNAP_DIR");
    std::string path = dir != nullptr && dir[0] != '\0' ? std::string(dir) + "/" : std::string();
    path += name;
    path += ".png";
    int rc = video_snap(path.c_str());
    if (rc != 0) std::fprintf(stderr, "cannot write snapshot %s\n", path.c_str());
    trace_event("snap %s%s", name, rc != 0 ? " failed" : "");
}

// Whether the pointer is drawn, and where, as the screen waits.
void trace_pointer() {
    const MouseView v = mouse_view();
    trace_event("pointer %s %d %d", v.hide_counter >= 0 ? "shown" : "hidden", v.x, v.y);
}

}  // namespace

bool input_script_load_text(const char* text, char* error, size_t error_size) {
    input_script_clear();
    std::vector<ScriptEvent> events;
    int line_number = 0;
    const char* p = text;
    while (*p != '\0') {
        const char* end = std::strchr(p, '\n');
        size_t len = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
        std::string line(p, len);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line_number++;
        const char* message = parse_line(line.c_str(), events);
        if (message != nullptr) {
            if (error != nullptr && error_size > 0)
                std::snprintf(error, error_size, "line %d: %s: %s", line_number, message, line.c_str());
            return false;
        }
        p += len;
        if (*p == '\n') p++;
    }
    script.given = true;
    script.events = std::move(events);
    return true;
}

void input_script_load_from_environment() {
    const char* path = std::getenv("TAVRO_INPUT");
    if (path == nullptr || path[0] == '\0') return;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "cannot read input script %s: %s\n", path, std::strerror(errno));
        std::exit(2);
    }
    std::string text;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        if (text.size() > SCRIPT_MAX_BYTES) {
            std::fclose(f);
            std::fprintf(stderr, "input script %s is too large\n", path);
            std::exit(2);
        }
    }
    std::fclose(f);
    if (text.find('\0') != std::string::npos) {
        std::fprintf(stderr, "input script %s holds a zero byte\n", path);
        std::exit(2);
    }
    char error[256];
    if (!input_script_load_text(text.c_str(), error, sizeof error)) {
        std::fprintf(stderr, "input script %s %s\n", path, error);
        std::exit(2);
    }
    const char* next = std::getenv("TAVRO_INPUT_NEXT");
    if (next != nullptr && next[0] != '\0') {
        long index = 0;
        const char* p = next;
        if (!parse_int(p, 0, static_cast<long>(script.events.size()), index) || !at_end(p)) {
            std::fprintf(stderr, "TAVRO_INPUT_NEXT=%s is not an event of the script\n", next);
            std::exit(2);
        }
        script.next = static_cast<size_t>(index);
    }
}

void input_script_hand_on() {
    if (!script.given) return;
    const std::string next = std::to_string(script.next);
    setenv("TAVRO_INPUT_NEXT", next.c_str(), 1);
}

void input_script_clear() { script = ScriptData{}; }

ScriptState input_script_state() {
    if (!script.given) return SCRIPT_NONE;
    // Waits and snapshots left at the end still count as events to come.
    if (script.next >= script.events.size()) return SCRIPT_DONE;
    const ScriptEvent& e = script.events[script.next];
    if (e.kind == EV_WAIT && !clock_is_virtual()) return SCRIPT_WAITING;
    if (e.kind != EV_WAIT && key_queue_length() > 0) return SCRIPT_BLOCKED;
    return SCRIPT_READY;
}

namespace {

bool apply_next_event() {
    while (script.given && script.next < script.events.size()) {
        const ScriptEvent& e = script.events[script.next];
        switch (e.kind) {
        case EV_WAIT:
            if (clock_is_virtual()) {
                clock_advance_ticks(static_cast<uint32_t>(e.a));
            } else {
                if (!script.waiting) {
                    script.waiting = true;
                    script.wait_until = clock_run_ticks() + static_cast<uint64_t>(e.a);
                }
                if (clock_run_ticks() < script.wait_until) return false;
                script.waiting = false;
            }
            script.next++;
            continue;
        case EV_SNAP:
            // Taken once the program has read the keys typed before it and
            // has had the time to answer the last event.
            if (key_queue_length() > 0 || script.quiet_polls < SNAP_SETTLE_POLLS) return false;
            script.next++;
            take_snapshot(e.name);
            continue;
        case EV_POINTER:
            // Looked at when a snapshot would be taken: the screen waits.
            if (key_queue_length() > 0 || script.quiet_polls < SNAP_SETTLE_POLLS) return false;
            script.next++;
            trace_pointer();
            continue;
        case EV_KEY:
            // One key at a time: the next is typed when the last one was read.
            if (key_queue_length() > 0) return false;
            script.next++;
            key_type(e.a, e.b);
            return true;
        case EV_BREAK:
            if (key_queue_length() > 0) return false;
            script.next++;
            key_type_break(static_cast<BreakKey>(e.a));
            return true;
        case EV_MOVE:
            // Mouse events keep their place after keys too: a program that
            // answers a key by setting the mouse up again must not lose a
            // click that the script gives after the key.
            if (key_queue_length() > 0) return false;
            script.next++;
            mouse_input_move(e.a, e.b);
            return true;
        case EV_PRESS:
        case EV_RELEASE:
            if (key_queue_length() > 0) return false;
            script.next++;
            mouse_input_move(e.a, e.b);
            mouse_input_button(e.button, e.kind == EV_PRESS);
            return true;
        case EV_TAP:
            if (key_queue_length() > 0) return false;
            script.next++;
            mouse_input_move(e.a, e.b);
            mouse_input_button(e.button, true);
            mouse_input_button(e.button, false);
            return true;
        }
    }
    return false;
}

}  // namespace

bool input_script_step() {
    bool applied = apply_next_event();
    // Quiet polls count from the time the program has read every key typed.
    if (applied || key_queue_length() > 0)
        script.quiet_polls = 0;
    else if (script.quiet_polls < SNAP_SETTLE_POLLS)
        script.quiet_polls++;
    return applied;
}

void input_script_exhausted() {
    std::fflush(stdout);
    std::fprintf(stderr, "input script exhausted\n");
    std::exit(3);
}
