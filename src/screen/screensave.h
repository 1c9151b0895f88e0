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
// in VIDEOBUF). The date pop-up of a dated screen keeps its screen in a
// fourth slot of its own (DATE_POPUP_SLOT), so that it never takes the
// dialer's.
//
// The stores are given back at the end of every field (operation 3), but
// only the stores that hold no screen: a screen that a running utility or
// any other owner (a balloon's area) keeps in a store keeps that store
// running.
#pragma once

#include <cstdint>

#include "icon_rows.h"
#include "module_state.h"
#include "saved_screens.h"
#include "status_boxes.h"

constexpr int UTILITY_TICKLER = 0;
constexpr int UTILITY_CALENDAR = 1;
constexpr int UTILITY_DIALER = 2;
constexpr int DATE_POPUP_SLOT = 3;
constexpr int SAVED_SCREEN_SLOTS = 4;

constexpr int SAVE_SCREEN_CAN_SAVE = 0;
constexpr int SAVE_SCREEN_SAVE = 1;
constexpr int SAVE_SCREEN_RESTORE = 2;
constexpr int SAVE_SCREEN_RELEASE = 3;


struct ScreenSaveState {
    SavedScreen saved_screen_headers[SAVED_SCREEN_SLOTS];
    int ready_kind;  // store made ready by operation 0
};
extern ScreenSaveState screensave_state;

void screensave_reset();  // all slots closed, stores stopped

// Operation 0 answers 1 when a screen can be saved; 1 and 2 answer 0 or
// -1 (the store refused, or nothing was saved in the slot); 3 answers 0.
int save_screen_slot(int slot, int operation);

// The screen context of the interrupted field (ScreenContext in
// module_state.h), taken whole from the module state and put back whole.
ScreenContext keep_screen_context();
void put_back_screen_context(const ScreenContext& kept);
// The clean context a utility's screens start from: every word of the
// screen context cleared but the Tapbox layout, the help screen number,
// the sub-mode and the current date, which stay as the starting values;
// module_id := the utility's module; utility_fields := 1.
void start_utility_context(int module_id);

// The field editor's hot-key sequence for F12 / F11 / F5 and the icon
// clicks. can_save is operation 0's answer at the start of the field.
// Answers 1 when the utility ran, 0 when it was refused or ignored. The
// screen context is kept whole before the driver runs and put back whole
// after it (also when the driver refused), so nothing the utility's
// screens set reaches the interrupted field.
int open_icon_utility(int slot, int can_save);

// The drivers' first and last steps. Begin marks the slot active, saves
// the screen and starts the utility's clean context (with module_id the
// utility's module); when the screen cannot be saved it shows
// the out-of-memory box, leaves the slot closed and answers false (the
// driver then returns at once and the field goes on). End marks the slot
// done.
bool utility_popup_begin(int slot, int module_id);
void utility_popup_end(int slot);

// Database status box 250, then the utility's icon (1..3) raised again.
void show_no_memory_for_utilities(int utility);

// Hooks: every program defines these.
//
// The drivers of the three utilities (run_tickler_popup,
// run_calendar_popup, run_dialer_popup in the organizer utilities). A
// program that never opens a utility defines it empty.
void tickler_popup_hook();
void calendar_popup_hook();
void dialer_popup_hook();
// The key captions of the bottom band that a module draws itself (the
// forecast screen's, in module 4). Empty: nothing.
void icon_row_captions_hook();
