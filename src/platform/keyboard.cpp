// The key queue, key names and codes, and the idle bookkeeping of polls.
#include "keyboard.h"

#include "break_keys.h"
#include "clock_control.h"
#include "input_script.h"
#include "trace.h"
#include "video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Room for 32 keys of two bytes: more than the PC's 15-key buffer.
constexpr int QUEUE_SIZE = 64;
// Empty polls in a row after which a headless program whose script can
// give nothing more is ended. With a pause of a few milliseconds each this
// is a few seconds; on the virtual clock each also moves time on a tick.
constexpr int STALL_POLLS = 1000;

struct KeyboardState {
    uint8_t queue[QUEUE_SIZE];
    int head = 0;   // next byte to read
    int count = 0;  // bytes waiting
    int empty_polls = 0;
};

KeyboardState keyboard;

struct NamedKey {
    const char* name;
    int code;
    int scan;
};

// Names used by the input script and the trace. Function keys and their
// shifted forms follow the PC's scan codes.
constexpr NamedKey NAMED_KEYS[] = {
    {"Enter", KEY_ENTER, 0},     {"Esc", KEY_ESC, 0},          {"Tab", KEY_TAB, 0},
    {"Backspace", KEY_BACKSPACE, 0}, {"Space", ' ', 0},
    {"ShiftTab", 0, SCAN_SHIFT_TAB}, {"Up", 0, SCAN_UP},       {"Down", 0, SCAN_DOWN},
    {"Left", 0, SCAN_LEFT},      {"Right", 0, SCAN_RIGHT},     {"Home", 0, SCAN_HOME},
    {"End", 0, SCAN_END},        {"Ins", 0, SCAN_INS},         {"Del", 0, SCAN_DEL},
    {"PgUp", 0, SCAN_PGUP},      {"PgDn", 0, SCAN_PGDN},
    {"F1", 0, 59},  {"F2", 0, 60},  {"F3", 0, 61},  {"F4", 0, 62},  {"F5", 0, 63},
    {"F6", 0, 64},  {"F7", 0, 65},  {"F8", 0, 66},  {"F9", 0, 67},  {"F10", 0, 68},
    {"F11", 0, SCAN_F11},        {"F12", 0, SCAN_F12},
    {"Shift-F1", 0, 84}, {"Shift-F2", 0, 85}, {"Shift-F3", 0, 86}, {"Shift-F4", 0, 87},
    {"Shift-F5", 0, 88}, {"Shift-F6", 0, 89}, {"Shift-F7", 0, 90}, {"Shift-F8", 0, 91},
    {"Shift-F9", 0, 92}, {"Shift-F10", 0, 93},
    {"Ctrl-F1", 0, 94}, {"Ctrl-F2", 0, 95}, {"Ctrl-F3", 0, 96}, {"Ctrl-F4", 0, 97},
    {"Ctrl-F5", 0, 98}, {"Ctrl-F6", 0, 99}, {"Ctrl-F7", 0, 100}, {"Ctrl-F8", 0, 101},
    {"Ctrl-F9", 0, 102}, {"Ctrl-F10", 0, 103},
    {"Alt-F1", 0, 104}, {"Alt-F2", 0, 105}, {"Alt-F3", 0, 106}, {"Alt-F4", 0, 107},
    {"Alt-F5", 0, 108}, {"Alt-F6", 0, 109}, {"Alt-F7", 0, 110}, {"Alt-F8", 0, 111},
    {"Alt-F9", 0, 112}, {"Alt-F10", 0, 113},
    {"Shift-F11", 0, SCAN_SHIFT_F11}, {"Shift-F12", 0, SCAN_SHIFT_F12},
    {"Ctrl-F11", 0, SCAN_CTRL_F11},   {"Ctrl-F12", 0, SCAN_CTRL_F12},
    {"Alt-F11", 0, SCAN_ALT_F11},     {"Alt-F12", 0, SCAN_ALT_F12},
};

constexpr const char* BREAK_KEY_NAMES[] = {"Ctrl-C", "Ctrl-Break", "Ctrl-S", "Ctrl-P", "PrtSc", "SysRq"};

bool queue_push(uint8_t byte) {
    if (keyboard.count >= QUEUE_SIZE) return false;
    keyboard.queue[(keyboard.head + keyboard.count) % QUEUE_SIZE] = byte;
    keyboard.count++;
    return true;
}

int queue_pop() {
    int byte = keyboard.queue[keyboard.head];
    keyboard.head = (keyboard.head + 1) % QUEUE_SIZE;
    keyboard.count--;
    return byte;
}

// What the trace shows of a byte: printable ASCII as itself, else \xHH.
void byte_text(int code, char* out, size_t size) {
    if (code > 0x20 && code < 0x7F && code != '\\')
        std::snprintf(out, size, "%c", code);
    else
        std::snprintf(out, size, "\\x%02X", code & 0xFF);
}

}  // namespace

void key_type(int code, int scan) {
    if (code < 0 || code > 255 || scan < 0 || scan > 255) return;
    int needed = code == 0 ? 2 : 1;
    if (keyboard.count + needed > QUEUE_SIZE) {
        trace_event("key dropped (queue full)");
        return;
    }
    if (code == 0) {
        queue_push(0);
        queue_push(static_cast<uint8_t>(scan));
    } else {
        queue_push(static_cast<uint8_t>(code));
    }
    if (trace_enabled()) {
        // An extended key without a name shows its scan code only.
        const char* name = key_name(code, scan);
        char text[8];
        if (name[0] == '\0' && code != 0) {
            byte_text(code, text, sizeof text);
            name = text;
        }
        if (code == 0)
            trace_event("key 0 %d%s%s", scan, name[0] != '\0' ? " " : "", name);
        else
            trace_event("key %d %s", code, name);
    }
}

void key_type_break(BreakKey key) {
    if (break_traps_on()) {
        trace_event("key %s swallowed", break_key_name(key));
        return;
    }
    // Without the traps the keys that have a code arrive as it: Ctrl-C,
    // Ctrl-S and Ctrl-P as their control characters, Ctrl-Break as 0 0.
    // Print Screen and SysRq have no code and are dropped.
    switch (key) {
    case BREAK_CTRL_C: key_type(3, 0); break;
    case BREAK_CTRL_S: key_type(19, 0); break;
    case BREAK_CTRL_P: key_type(16, 0); break;
    case BREAK_CTRL_BREAK: key_type(0, 0); break;
    case BREAK_PRINT_SCREEN:
    case BREAK_SYSRQ: trace_event("key %s ignored", break_key_name(key)); break;
    }
}

bool key_from_name(const char* name, int& code, int& scan) {
    if (name == nullptr || name[0] == '\0') return false;
    if (name[1] == '\0') {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (c < 0x20 || c == 0x7F) return false;
        code = c;
        scan = 0;
        return true;
    }
    for (const NamedKey& k : NAMED_KEYS) {
        if (strcasecmp(k.name, name) == 0) {
            code = k.code;
            scan = k.scan;
            return true;
        }
    }
    return false;
}

const char* key_name(int code, int scan) {
    for (const NamedKey& k : NAMED_KEYS)
        if (k.code == code && (code != 0 || k.scan == scan)) return k.name;
    return "";
}

const char* break_key_name(BreakKey key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < 6 ? BREAK_KEY_NAMES[i] : "?";
}

int key_queue_length() { return keyboard.count; }

void key_flush() {
    keyboard.head = 0;
    keyboard.count = 0;
}

bool input_poll() {
    video_open();
    video_pump_events();
    return input_script_step();
}

void input_poll_result(bool found) {
    if (found) {
        keyboard.empty_polls = 0;
        return;
    }
    keyboard.empty_polls++;
    if (keyboard.empty_polls >= 2) clock_idle_pause();
    if (keyboard.empty_polls < STALL_POLLS || !video_headless()) return;
    ScriptState state = input_script_state();
    if (state == SCRIPT_NONE || state == SCRIPT_DONE) input_script_exhausted();
    if (state == SCRIPT_BLOCKED) {
        std::fprintf(stderr, "input script stalled: the program polls the mouse but never reads the key typed\n");
        std::exit(3);
    }
}

bool key_available() {
    bool applied = input_poll();
    bool found = keyboard.count > 0;
    input_poll_result(found || applied);
    return found;
}

int read_key() {
    while (keyboard.count == 0) {
        if (key_available()) break;
        // Nothing can come any more: end instead of waiting for ever.
        if (video_headless()) {
            ScriptState state = input_script_state();
            if (state == SCRIPT_NONE || state == SCRIPT_DONE) input_script_exhausted();
        }
    }
    return queue_pop();
}
