// The break-key traps over POSIX signals and the terminal's flow control.
#include "break_keys.h"

#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int TRAPPED_SIGNALS[] = {SIGINT, SIGQUIT, SIGTSTP};
constexpr int SIGNAL_COUNT = 3;

struct BreakState {
    bool on = false;
    struct sigaction saved[SIGNAL_COUNT];
    bool terminal_saved = false;  // stdin is a terminal and its flags were changed
    termios saved_terminal;
    bool exit_hook = false;  // the restore at exit is registered
};

BreakState break_state;

// A program that ends with the traps on (an exit on a fatal error, a closed
// window, an exhausted input script) must not leave its terminal without
// flow control: the terminal outlives the process.
void remove_at_exit() { break_traps_remove(); }

}  // namespace

void break_traps_install() {
    if (break_state.on) return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int i = 0; i < SIGNAL_COUNT; i++) sigaction(TRAPPED_SIGNALS[i], &ignore, &break_state.saved[i]);
    // Ctrl-S and Ctrl-Q as the terminal's flow control would stop the
    // program's output: off while the traps are on.
    break_state.terminal_saved = false;
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &break_state.saved_terminal) == 0) {
        termios t = break_state.saved_terminal;
        t.c_iflag &= static_cast<tcflag_t>(~IXON);
        if (tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0) break_state.terminal_saved = true;
    }
    break_state.on = true;
    if (!break_state.exit_hook) {
        break_state.exit_hook = true;
        std::atexit(remove_at_exit);
    }
}

void break_traps_remove() {
    if (!break_state.on) return;
    for (int i = 0; i < SIGNAL_COUNT; i++) sigaction(TRAPPED_SIGNALS[i], &break_state.saved[i], nullptr);
    if (break_state.terminal_saved) tcsetattr(STDIN_FILENO, TCSANOW, &break_state.saved_terminal);
    break_state.terminal_saved = false;
    break_state.on = false;
}

bool break_traps_on() { return break_state.on; }
