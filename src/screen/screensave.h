// Icon utilities over any screen: the whole screen saved in a utility's
// slot before the utility runs and put back after it, with the screen
// context of the interrupted field.
//
// The slot words live in the shared module state (module_state.h), one
// per slot in slot order (UTILITY_TICKLER 0, UTILITY_CALENDAR 1,
// UTILITY_DIALER 2):
//
//   word               meaning
//   utility_active     1 while that utility runs; not opened again then
//   utility_done       1 once the utility's driver has returned
//   popup_date_changed (tickler, calendar) cleared when the utility starts
//                      and when it ends
//
// Each slot keeps its saved screen in a SavedScreen handle
// (saved_screens.h: 640 x 350, 4 bits a pixel, memory store or a swap file
// in VIDEOBUF).
#pragma once

#include <cstdint>

#include "module_state.h"
#include "saved_screens.h"

constexpr int UTILITY_TICKLER = 0;
constexpr int UTILITY_CALENDAR = 1;
constexpr int UTILITY_DIALER = 2;

constexpr int SAVE_SCREEN_CAN_SAVE = 0;
constexpr int SAVE_SCREEN_SAVE = 1;
constexpr int SAVE_SCREEN_RESTORE = 2;
constexpr int SAVE_SCREEN_RELEASE = 3;

// The screen context of the interrupted field, kept per utility.
struct UtilityContext {
    int16_t mode_word;
    int16_t field_code;
    int16_t module_id;
    int16_t key_icon_layout;
    char help_screen_number[3];
};

struct ScreenSaveState {
    SavedScreen saved_screen_headers[UTILITY_SLOTS];
    int ready_kind;          // store made ready by operation 0
    bool memory_from_probe;  // operation 0 started the memory store
};
extern ScreenSaveState screensave_state;

// Drivers run by the opening sequence; each gets the live context and
// sets utility_done itself. Replaceable so that the utilities' own
// screens can be plugged in (and watched by tests).
using UtilityDriver = void (*)(UtilityContext* live);
struct UtilityDrivers {
    UtilityDriver run[UTILITY_SLOTS];
    void (*no_memory)(int utility);   // utility 1..3
};
extern UtilityDrivers utility_drivers;

void screensave_reset();  // all slots closed, stores stopped

int save_screen_slot(int slot, int operation);

// The field editor's hot-key sequence for F12 / F11 / F5 and the icon
// clicks. can_save is operation 0's answer at the start of the field.
// Answers 1 when the utility ran, 0 when it was refused or ignored.
int open_icon_utility(int slot, UtilityContext* live, int can_save);

// The drivers' opening and closing steps, shared by the built drivers.
void utility_popup_begin(int slot, UtilityContext* live, int16_t module_id);
void utility_popup_end(int slot);
