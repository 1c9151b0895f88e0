// The modem dialogue of the phone dialer on COM1: the port set up, the
// wait for the modem's DSR, the initialisation string and its "OK", the
// dial command with its echoed digits shown, and the stop with its reason
// when a key is typed or the modem does not answer.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse.h"
#include "phone_dialer.h"
#include "serial_port.h"
#include "text.h"
#include "trace.h"

namespace {

constexpr int STATUS_X = 185;
constexpr int STATUS_Y = 295;
constexpr int PROMPT_Y = 316;
constexpr int STATUS_WIDTH = 400 - STATUS_X;  // up to the Help key at x 403
constexpr int ECHO_X = 200;
// Bytes of an echo or a reply are waited for this long each, while LINE_SKIP_TICKS gives the start
// of a reply twice the time.
constexpr int ECHO_GET_TICKS = 18;
constexpr int LINE_SKIP_TICKS = 36;

void blank_status_line() { gfx_fill_rect(STATUS_X, STATUS_Y, 400, 315, BOX_WHITE); }
// The prompt line under it, in the prompt font, ends above the window's
// frame at y 330.
void blank_prompt_line() { gfx_fill_rect(STATUS_X, PROMPT_Y, 400, 328, BOX_WHITE); }

void status_text(int x, int y, const char* text, int colour) {
    use_line_font();
    text_set_colour(colour, TEXT_NO_BACKGROUND);
    text_draw(x, y, text);
}

// "Type Any Key to " and its red ending on the prompt line.
void draw_prompt_line(const char* ending) {
    blank_prompt_line();
    use_prompt_font();
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(STATUS_X, PROMPT_Y, "Type Any Key to ");
    const int x = STATUS_X + text_width("Type Any Key to ");
    text_set_colour(BOX_RED, TEXT_NO_BACKGROUND);
    text_draw(x, PROMPT_Y, ending);
}

// A key typed while dialling stops it; the key is read and dropped.
bool key_stops() {
    if (!key_available()) return false;
    // An extended key arrives as 0 followed by its scan code. Both are read, or the scan code
    // would be taken for another typed key at the next poll.
    if (read_key() == 0) read_key();
    return true;
}


// Waits n ticks, or less when a key is typed: true when one was. The
// input is polled every tick.
bool wait_unless_key(int n) {
    const uint32_t end = clock_ticks() + static_cast<uint32_t>(n);
    while (static_cast<int32_t>(end - clock_ticks()) > 0) {
        if (key_available()) return true;
        clock_wait_ticks(1);
    }
    return key_available();
}

// Holds a failure's reason on the window until a key or a click; the key
// is read and dropped.
void hold_until_key() {
    // The click that started the dialling, if the button is still down.
    while (left_button_down()) clock_wait_ticks(1);
    for (;;) {
        if (key_available()) {
            if (read_key() == 0) read_key();
            return;
        }
        if (left_button_down()) {
            while (left_button_down()) clock_wait_ticks(1);
            return;
        }
    }
}

// The byte a character of a modem string goes out as, after its pause.
int modem_byte(char c) {
    // In the modem strings '!' stands for the carriage return that ends a command, and '~' for a
    // long pause that still sends a blank. Letters go out in upper case, so "atz!" is sent as
    // "ATZ" and 13.
    if (c == '!') return 13;
    if (c == '~') {
        clock_wait_ticks(9);
        return ' ';
    }
    if (c == ' ') clock_wait_ticks(4);
    // The cast keeps bytes above 127 from reaching toupper as negative values, for which its
    // behaviour is undefined.
    return std::toupper(static_cast<unsigned char>(c));
}

bool dialled(char c) { return std::isdigit(static_cast<unsigned char>(c)) || std::strchr("*#,-() ", c) != nullptr; }

bool left_out(char c) { return c == '~' || c == '.' || c == '/'; }

}  // namespace

int dial_part_length(const char* number) {
    int n = 0;
    while (number[n] != '\0' && (dialled(number[n]) || left_out(number[n]))) n++;
    return n;
}

void dial_characters(const char* number, char* out, int size) {
    const int length = dial_part_length(number);
    int used = 0;
    for (int i = 0; i < length && used + 1 < size; i++)
        if (dialled(number[i])) out[used++] = number[i];
    while (used > 0 && out[used - 1] == ' ') used--;
    if (size > 0) out[used] = '\0';
}

// Turns the result of a serial call into 0 for zero or more and -1 for an error. The error is
// traced and the port in phone_dialer_state closed, so that field must be set before the first
// check.
int check_port_result(int result) {
    if (result >= 0) return 0;
    trace_event("dialer port error %d: %s", result, serial_error_text(result));
    serial_close(phone_dialer_state.port);
    return -1;
}

int send_modem_string(int echo, int show_digits, int port, const char* text, int silent_gives_up) {
    PhoneDialerState& d = phone_dialer_state;
    serial_flush(port);
    clock_wait_ticks(4);
    use_line_font();
    int sent = 0, echoed = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (key_stops()) return STOP_BY_USER;
        serial_put_byte(port, modem_byte(*p));
        sent++;
        if (wait_unless_key(2)) continue;
        if (!echo) continue;
        const int got = serial_get_byte_unless_key(port, ECHO_GET_TICKS);
        if (got >= 0) echoed++;
        // A modem echoes what it is sent: a line that echoes none of the
        // first characters has no modem on it.
        if (silent_gives_up && echoed == 0 && sent >= MODEM_SILENT_CHARACTERS && got != SERIAL_KEY_WAITING)
            return STOP_NO_MODEM;
        if (got < 0 || !show_digits) continue;
        const char one[2] = {static_cast<char>(got), '\0'};
        if (std::isdigit(got)) {
            text_set_colour(BOX_RED, TEXT_NO_BACKGROUND);
            text_draw(d.echo_x, STATUS_Y, one);
        }
        d.echo_x += text_width(one) + 2;
    }
    return key_stops() ? STOP_BY_USER : MODEM_SENT;
}

int expect_modem_reply(int port, const char* text) {
    for (;;) {
        const int got = serial_get_byte_unless_key(port, LINE_SKIP_TICKS);
        if (got == 13 || got == 10) {
            if (wait_unless_key(3)) return 0;
            continue;
        }
        if (got == SERIAL_KEY_WAITING) return 0;
        if (got >= 0) serial_unget_byte(port, got);
        break;
    }
    for (const char* p = text; *p != '\0'; p++) {
        const int got = serial_get_byte_unless_key(port, ECHO_GET_TICKS);
        if (got < 0) return 0;
        if (got != static_cast<unsigned char>(*p)) {
            char expected[8], received[16];
            std::snprintf(expected, sizeof expected, "%02XH ", static_cast<unsigned char>(*p));
            std::snprintf(received, sizeof received, "%02XH", got);
            hide_pointer();
            blank_status_line();
            use_line_font();
            int x = STATUS_X;
            const TextPiece pieces[4] = {
                {"Expecting ", BOX_RED}, {expected, BOX_LINE_COLOUR}, {"not ", BOX_RED}, {received, BOX_LINE_COLOUR}};
            for (const TextPiece& piece : pieces) {
                status_text(x, STATUS_Y, piece.text, piece.colour);
                x += text_width(piece.text);
            }
            show_pointer();
            return 0;
        }
    }
    serial_get_byte_unless_key(port, ECHO_GET_TICKS);
    return 1;
}

namespace {

const char* stop_reason(int code) {
    switch (code) {
    case STOP_BY_USER: return "Aborted by user";
    case STOP_NO_OK: return "Expecting OK";
    case STOP_NO_MODEM: return "No Modem Answered";
    default: return "Error resetting port";
    }
}

}  // namespace

int stop_dialing(int code) {
    const int port = phone_dialer_state.port;
    serial_send_break(port);
    hide_pointer();
    blank_status_line();
    blank_prompt_line();
    // In the line font where it fits between the Dial and Help keys, else
    // in the smaller prompt font ("No Modem Answered" and "Error resetting
    // port" would run into the Help key).
    use_line_font();
    if (text_width("Terminating: ") + text_width(stop_reason(code)) > STATUS_WIDTH) use_prompt_font();
    text_set_colour(BOX_RED, TEXT_NO_BACKGROUND);
    text_draw(STATUS_X, STATUS_Y, "Terminating: ");
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(STATUS_X + text_width("Terminating: "), STATUS_Y, stop_reason(code));
    trace_event("dialer stopped after %u ticks: %s", clock_ticks() - phone_dialer_state.dial_start, stop_reason(code));
    // A stop the person asked for flashes; a failure stays until it is
    // seen and a key (or a click) puts it away.
    if (code != STOP_BY_USER) draw_prompt_line("Continue");
    show_pointer();
    serial_close(port);
    if (code == STOP_BY_USER)
        clock_wait_ticks(18);
    else
        hold_until_key();
    return 0;
}

int dial_number() {
    PhoneDialerState& d = phone_dialer_state;
    d.port = SERIAL_COM1;
    d.dial_start = clock_ticks();
    const int port = d.port;
    // A port that cannot be set up never shows DSR: the dialling stops at
    // once with the reason rather than waiting for a key.
    if (check_port_result(serial_attach_buffer(port, 0)) != 0 ||
        check_port_result(serial_set_line(port, SERIAL_PARITY_NONE, 1, 8)) != 0 ||
        check_port_result(serial_reset(port, d.baud_code)) != 0)
        return stop_dialing(STOP_PORT_ERROR);

    hide_pointer();
    draw_prompt_line("Cancel Dialing");
    status_text(STATUS_X, STATUS_Y, "Initializing Dialer", BOX_RED);
    show_pointer();
    if (wait_unless_key(18) && key_stops()) return stop_dialing(STOP_BY_USER);
    serial_set_dtr(port, 1);
    serial_set_rts(port, 1);

    // DSR: a modem that is switched on shows it within a few seconds.
    d.dot_x = STATUS_X;
    const uint32_t dsr_end = clock_ticks() + MODEM_DSR_WAIT_TICKS;
    for (;;) {
        const int dsr = serial_dsr(port);
        if (dsr > 0) break;
        if (dsr < 0) {
            check_port_result(dsr);
            return stop_dialing(STOP_PORT_ERROR);
        }
        if (key_stops()) return stop_dialing(STOP_BY_USER);
        if (static_cast<int32_t>(dsr_end - clock_ticks()) <= 0) return stop_dialing(STOP_NO_MODEM);
        hide_pointer();
        blank_status_line();
        use_line_font();
        status_text(d.dot_x, STATUS_Y, ".", BOX_RED);
        d.dot_x += text_width(".");
        if (d.dot_x > 395) d.dot_x = STATUS_X;
        show_pointer();
        wait_unless_key(18);
    }

    const int init = send_modem_string(1, 0, port, MODEM_INIT_STRING, 1);
    if (init != MODEM_SENT) return stop_dialing(init);
    if (wait_unless_key(18) && key_stops()) return stop_dialing(STOP_BY_USER);
    if (!expect_modem_reply(port, "OK")) return stop_dialing(key_stops() ? STOP_BY_USER : STOP_NO_OK);

    if (key_stops()) return stop_dialing(STOP_BY_USER);
    hide_pointer();
    blank_status_line();
    status_text(STATUS_X, STATUS_Y, "Dialer Ready", BOX_LINE_COLOUR);
    show_pointer();
    if (wait_unless_key(30) && key_stops()) return stop_dialing(STOP_BY_USER);
    hide_pointer();
    blank_status_line();
    status_text(STATUS_X, STATUS_Y, "Dialing", BOX_RED);
    show_pointer();
    char command[PHONE_NUMBER_SIZE * 2 + 16];
    command[0] = '\0';
    std::strcat(command, MODEM_DIAL_PREFIX);
    // Only the number's dial characters go out: nothing stored with it
    // (an extension, a '!' or a '~') can become a modem command.
    const size_t used = std::strlen(command);
    dial_characters(d.number, command + used, static_cast<int>(sizeof command - used - std::strlen(MODEM_DIAL_SUFFIX) - 1));
    std::strcat(command, MODEM_DIAL_SUFFIX);
    d.echo_x = ECHO_X;
    if (send_modem_string(1, 1, port, command) == STOP_BY_USER) return stop_dialing(STOP_BY_USER);
    hide_pointer();
    blank_status_line();
    status_text(STATUS_X, STATUS_Y, "Pick Up Phone", BOX_RED);
    show_pointer();
    // A key ends the wait for the handset: the call is the person's now,
    // or cancelled.
    if (wait_unless_key(260) && key_stops()) return stop_dialing(STOP_BY_USER);
    serial_close(port);
    return DIAL_DONE;
}
