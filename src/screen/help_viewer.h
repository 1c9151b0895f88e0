// The help viewer over help_screen_number (F10 and the help icon).
#pragma once

// Shows the help screens of the number in help_screen_number; a help
// database that cannot be read sets mode_word 99 (leave).
void show_help_screens();
