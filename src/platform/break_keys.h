// The break-key traps: while they are on, Ctrl-C, Ctrl-Break, Ctrl-S,
// Ctrl-P, Print Screen and SysRq are swallowed, and the terminal's
// SIGINT, SIGQUIT and SIGTSTP are ignored (and, on a terminal, Ctrl-S no
// longer stops its output). Removing them puts back what was there before.
#pragma once

// Switches the traps on. Harmless when they are on already.
void break_traps_install();

// Switches them off and restores the signal handlers and terminal flags
// saved by the install. Harmless when they are off.
void break_traps_remove();

bool break_traps_on();
