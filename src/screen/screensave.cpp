// Saved screens of the icon utilities and the sequence that opens one.
#include "screensave.h"

#include <cstring>

// Saves the screen under a popup utility and puts it back once the utility has finished.
// open_icon_utility copies the caller's context, runs the slot's driver and then restores the
// slots marked both active and done; utility_popup_begin and utility_popup_end set those marks.
// The saves go through save_screen_slot, whose can-save probe leaves in ready_kind the store to
// try first.
ScreenSaveState screensave_state{};

static void no_memory_stand_in(int) {}
static void driver_stand_in(UtilityContext*) {}

UtilityDrivers utility_drivers{{driver_stand_in, driver_stand_in, driver_stand_in}, no_memory_stand_in};

static bool any_utility_open() {
    for (int i = 0; i < UTILITY_SLOTS; ++i)
        if (module_state.utility_active[i]) return true;
    return false;
}

void screensave_reset() {
    // The handles are discarded before the assignment below wipes them; afterwards nothing would
    // refer to the saved screens.
    for (int i = 0; i < UTILITY_SLOTS; ++i) saved_screen_discard(&screensave_state.saved_screen_headers[i]);
    memstore_stop();
    diskstore_stop();
    screensave_state = ScreenSaveState{};
    for (int i = 0; i < UTILITY_SLOTS; ++i) {
        module_state.utility_active[i] = 0;
        module_state.utility_done[i] = 0;
    }
}

// Tries the memory store first and the disk store second. When the disk store fails to start, the
// answer is 0 and ready_kind keeps its earlier value.
static int can_save_screen() {
    ScreenSaveState& s = screensave_state;
    s.memory_from_probe = false;
    if (memstore_present() && memstore_start() == 0) {
        if (memstore_free_bytes() >= SAVED_SCREEN_BYTES) {
            s.ready_kind = SAVED_IN_MEMORY;
            s.memory_from_probe = true;
            return 1;
        }
        // With a utility open the store keeps running, as that utility's saved screen may lie in
        // it.
        if (!any_utility_open()) memstore_stop();
    }
    if (!diskstore_running()) {
        if (diskstore_start("VIDEOBUF") != 0) return 0;
        s.ready_kind = SAVED_IN_DISK;
        return 1;
    }
    // The disk store runs already (a utility's screen lies there): ready
    // only when the memory store started above; the hot keys inside the
    // tickler and calendar utilities ignore this answer and still save to
    // disk.
    s.ready_kind = SAVED_IN_DISK;
    return memstore_running() ? 1 : 0;
}

int save_screen_slot(int slot, int operation) {
    ScreenSaveState& s = screensave_state;
    // The probe and the release concern all slots, so they are handled before the slot number is
    // checked.
    if (operation == SAVE_SCREEN_CAN_SAVE) return can_save_screen();
    if (operation == SAVE_SCREEN_RELEASE) {
        if (any_utility_open()) return 0;
        memstore_stop();
        diskstore_stop();
        return 0;
    }
    if (slot < 0 || slot >= UTILITY_SLOTS) return -1;
    SavedScreen* saved = &s.saved_screen_headers[slot];
    if (operation == SAVE_SCREEN_SAVE) {
        saved_screen_discard(saved);
        // ready_kind is zero until a probe has set it; any store will do then.
        int kind = s.ready_kind ? s.ready_kind : SAVED_IN_ANY;
        if (saved_screen_save(saved, kind, 0) == 0) return 0;
        // The ready store refused: try any store that runs.
        return saved_screen_save(saved, SAVED_IN_ANY, 0);
    }
    if (operation == SAVE_SCREEN_RESTORE) {
        int r = saved_screen_restore(saved, 0);
        if (r != 0) saved_screen_discard(saved);
        return r;
    }
    return -1;
}

void utility_popup_begin(int slot, UtilityContext* live, int16_t module_id) {
    if (slot < 0 || slot >= UTILITY_SLOTS || !live) return;
    module_state.utility_active[slot] = 1;
    save_screen_slot(slot, SAVE_SCREEN_SAVE);
    live->module_id = module_id;
    // A done mark left at 1 would let a nested open_icon_utility close this slot while its utility
    // still runs.
    module_state.utility_done[slot] = 0;
    if (slot == UTILITY_TICKLER || slot == UTILITY_CALENDAR) module_state.popup_date_changed[slot] = 0;
}

void utility_popup_end(int slot) {
    if (slot >= 0 && slot < UTILITY_SLOTS) module_state.utility_done[slot] = 1;
}

int open_icon_utility(int slot, UtilityContext* live, int can_save) {
    if (slot < 0 || slot >= UTILITY_SLOTS || !live) return 0;
    if (module_state.utility_active[slot]) return 0;
    bool nested = live->module_id == 7 || live->module_id == 8;
    if (!can_save && !nested) {
        utility_drivers.no_memory(slot + 1);
        return 0;
    }
    // A utility never opens inside itself.
    if (slot == UTILITY_TICKLER && live->module_id == 8) return 0;
    if (slot == UTILITY_CALENDAR && live->module_id == 7) return 0;
    // utility_popup_begin writes the utility's own module_id into the live context; this copy
    // brings the caller's values back.
    UtilityContext kept = *live;
    utility_drivers.run[slot](live);
    // Sweeps all slots, but closes only finished ones. With the calendar opened from within the
    // tickler, slot 1 is active and done and gets restored, while slot 0 is active but not done
    // and waits for the outer call.
    for (int i = 0; i < UTILITY_SLOTS; ++i) {
        if (!(module_state.utility_done[i] && module_state.utility_active[i])) continue;
        save_screen_slot(i, SAVE_SCREEN_RESTORE);
        *live = kept;
        if (i == UTILITY_TICKLER || i == UTILITY_CALENDAR) module_state.popup_date_changed[i] = 0;
        module_state.utility_active[i] = 0;
        module_state.utility_done[i] = 0;
    }
    return 1;
}
