// Keyboard input with the PC's codes, and the polling that drives all input.
//
// A key is one byte: its ASCII code, or for an extended key 0 followed, at
// the next read, by its scan code. Keys wait in a queue in the order they
// were typed (in the window, or by the input script).
#pragma once

#include <cstdint>

// Character codes.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESC = 27;
// Scan codes of extended keys (they follow a 0 byte).
constexpr int SCAN_SHIFT_TAB = 15;
constexpr int SCAN_F1 = 59;  // F1..F10 are 59..68
constexpr int SCAN_F2 = 60;
constexpr int SCAN_F3 = 61;
constexpr int SCAN_F4 = 62;
constexpr int SCAN_F5 = 63;
constexpr int SCAN_F6 = 64;
constexpr int SCAN_F7 = 65;
constexpr int SCAN_F8 = 66;
constexpr int SCAN_F9 = 67;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PGUP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PGDN = 81;
constexpr int SCAN_INS = 82;
constexpr int SCAN_DEL = 83;
constexpr int SCAN_SHIFT_F1 = 84;  // Shift-F1..F10 84..93
constexpr int SCAN_CTRL_F1 = 94;   // Ctrl-F1..F10 94..103
constexpr int SCAN_ALT_F1 = 104;   // Alt-F1..F10 104..113
constexpr int SCAN_F11 = 133;
constexpr int SCAN_F12 = 134;
constexpr int SCAN_SHIFT_F11 = 135;
constexpr int SCAN_SHIFT_F12 = 136;
constexpr int SCAN_CTRL_F11 = 137;
constexpr int SCAN_CTRL_F12 = 138;
constexpr int SCAN_ALT_F11 = 139;
constexpr int SCAN_ALT_F12 = 140;

// True when a key byte is waiting. Takes pending input first; when nothing
// waits it pauses a little (from the second empty poll in a row), so a
// program polling in a loop stays idle.
bool key_available();

// The next key byte, waiting (sleeping) until one comes.
int read_key();

// The break keys, which the traps swallow (break_keys.h).
enum BreakKey { BREAK_CTRL_C, BREAK_CTRL_BREAK, BREAK_CTRL_S, BREAK_CTRL_P, BREAK_PRINT_SCREEN, BREAK_SYSRQ };

// For the back ends and the input script: a typed key enters the queue
// (and the trace). code is a byte 1..255, or 0 with scan the scan code.
// A break key goes through key_type_break. A full queue drops the key.
void key_type(int code, int scan);
void key_type_break(BreakKey key);

// A key's script name (Enter, F1, a, ...) to its code and scan code:
// returns false for an unknown name. One character stands for itself.
bool key_from_name(const char* name, int& code, int& scan);
// The name of a key for the trace: "Enter", "F1", "a", or "" when it has none.
const char* key_name(int code, int scan);
// The name of a break key: "Ctrl-C", "Ctrl-Break", ...
const char* break_key_name(BreakKey key);

// Number of key bytes waiting.
int key_queue_length();
// Empties the queue.
void key_flush();

// One input poll: pumps the back end and applies the input script's next
// event. The mouse services call it on every query. Returns true when an
// event was applied.
bool input_poll();

// Bookkeeping of a poll that found nothing: pauses from the second empty
// poll in a row, and ends a headless program whose script can give nothing
// more (see input_script.h). found resets the count.
void input_poll_result(bool found);
