// The text screen's rows and cursor, its output and its key read.
#include "text_screen.h"

#include "input_script.h"
#include "keyboard.h"
#include "video.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace {

struct TextScreenState {
    bool initialised = false;
    char rows[TEXT_ROWS][TEXT_COLUMNS + 1];
    int row = 0, column = 0;
    uint32_t generation = 0;
};

TextScreenState screen;

void blank_rows() {
    for (auto& r : screen.rows) {
        std::memset(r, ' ', TEXT_COLUMNS);
        r[TEXT_COLUMNS] = '\0';
    }
    screen.initialised = true;
}

void ensure() {
    if (!screen.initialised) blank_rows();
}

void scroll_up() {
    std::memmove(screen.rows[0], screen.rows[1], sizeof screen.rows[0] * (TEXT_ROWS - 1));
    std::memset(screen.rows[TEXT_ROWS - 1], ' ', TEXT_COLUMNS);
    screen.rows[TEXT_ROWS - 1][TEXT_COLUMNS] = '\0';
}

void line_feed() {
    screen.column = 0;
    if (++screen.row >= TEXT_ROWS) {
        scroll_up();
        screen.row = TEXT_ROWS - 1;
    }
}

void put(unsigned char c) {
    if (c == '\n') {
        line_feed();
        return;
    }
    if (c == '\r') {
        screen.column = 0;
        return;
    }
    if (c == '\a') return;  // the bell does not print
    if (screen.column >= TEXT_COLUMNS) line_feed();
    // Other control characters print as blanks.
    screen.rows[screen.row][screen.column++] = c < 0x20 ? ' ' : static_cast<char>(c);
}

// Reads one byte of standard input, without echo on a terminal; -1 at end.
// On a terminal Ctrl-C, Ctrl-Z and Ctrl-\ are read as keys like any other
// (3, 26, 28) instead of raising their signals: a signal that ended the
// program here would leave the terminal without echo.
int read_stdin_byte() {
    termios saved{};
    bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        // Enter is the PC's 13, not the line feed the terminal makes of it.
        raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    unsigned char byte = 0;
    ssize_t n = 0;
    do {
        n = read(STDIN_FILENO, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return n == 1 ? byte : -1;
}

}  // namespace

void text_screen_clear() {
    blank_rows();
    screen.row = 0;
    screen.column = 0;
    screen.generation++;
    if (isatty(STDOUT_FILENO)) {
        std::fputs("\033[H\033[2J", stdout);
        std::fflush(stdout);
    }
    video_show(VIDEO_TEXT);
}

void text_screen_print(const char* text) {
    if (text == nullptr) return;
    ensure();
    for (const char* p = text; *p != '\0'; p++) put(static_cast<unsigned char>(*p));
    screen.generation++;
    std::fputs(text, stdout);
    std::fflush(stdout);
    video_show(VIDEO_TEXT);
}

int text_screen_read_key() {
    video_open();
    if (!video_headless() || input_script_state() != SCRIPT_NONE) {
        video_present();
        return read_key();
    }
    // A key typed into the queue by other means is taken first.
    if (key_queue_length() > 0) return read_key();
    return read_stdin_byte();
}

const char (*text_screen_rows())[81] {
    ensure();
    return screen.rows;
}

int text_screen_cursor_row() { return screen.row; }
int text_screen_cursor_column() { return screen.column; }
uint32_t text_screen_generation() { return screen.generation; }
