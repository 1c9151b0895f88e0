// Saved screens of the icon utilities and the sequence that opens one.
#include "screensave.h"

#include <cstring>

#include "mouse.h"
#include "status_boxes.h"
#include "trace.h"

// Saves the screen under a popup utility and puts it back once the utility has finished.
// open_icon_utility copies the caller's context, runs the slot's driver and then restores the
// slots marked both active and done; utility_popup_begin and utility_popup_end set those marks.
// The saves go through save_screen_slot, whose can-save probe leaves in ready_kind the store to
// try first.
ScreenSaveState screensave_state{};

namespace {

bool any_utility_open() {
    for (int i = 0; i < UTILITY_SLOTS; ++i)
        if (module_state.utility_active[i]) return true;
    return false;
}

// Memory while it has room for one more screen, else the swap files in
// VIDEOBUF. The memory store is stopped again when it has no room and
// holds nothing.
int can_save_screen() {
    ScreenSaveState& s = screensave_state;
    bool memory_started = false;
    if (memstore_present() && memstore_start() == 0) {
        memory_started = true;
        if (memstore_free_bytes() >= SAVED_SCREEN_BYTES) {
            s.ready_kind = SAVED_IN_MEMORY;
            return 1;
        }
        memstore_release();
    }
    s.ready_kind = SAVED_IN_DISK;
    if (!diskstore_running()) return diskstore_start("VIDEOBUF") == 0 ? 1 : 0;
    // The disk store runs already (a utility's screen lies there): ready
    // only when the memory store started above; the hot keys inside the
    // tickler and calendar utilities ignore this answer and still save to
    // disk.
    return memory_started ? 1 : 0;
}

bool utility_refused_here(int slot) {
    const int module = module_state.module_id;
    return (slot == UTILITY_TICKLER && module == MODULE_ACTIVITY_TICKLER) ||
           (slot == UTILITY_CALENDAR && module == MODULE_CALENDAR);
}

void run_driver(int slot) {
    if (slot == UTILITY_TICKLER) tickler_popup_hook();
    if (slot == UTILITY_CALENDAR) calendar_popup_hook();
    if (slot == UTILITY_DIALER) dialer_popup_hook();
}

}  // namespace

void screensave_reset() {
    for (SavedScreen& saved : screensave_state.saved_screen_headers) saved_screen_discard(&saved);
    memstore_stop();
    diskstore_stop();
    screensave_state = ScreenSaveState{};
    for (int i = 0; i < UTILITY_SLOTS; ++i) {
        module_state.utility_active[i] = 0;
        module_state.utility_done[i] = 0;
    }
}

int save_screen_slot(int slot, int operation) {
    ScreenSaveState& s = screensave_state;
    if (operation == SAVE_SCREEN_CAN_SAVE) return can_save_screen();
    if (operation == SAVE_SCREEN_RELEASE) {
        if (any_utility_open()) return 0;
        memstore_release();
        diskstore_release();
        return 0;
    }
    if (slot < 0 || slot >= SAVED_SCREEN_SLOTS) return -1;
    SavedScreen* saved = &s.saved_screen_headers[slot];
    if (operation == SAVE_SCREEN_SAVE) {
        saved_screen_discard(saved);
        const int kind = s.ready_kind != SAVED_IN_NONE ? s.ready_kind : SAVED_IN_ANY;
        int r = saved_screen_save(saved, kind, 0);
        // The ready store refused: any store that runs, else one started
        // now.
        if (r != 0) r = saved_screen_save(saved, SAVED_IN_ANY, 0);
        if (r != 0) {
            if (memstore_present()) memstore_start();
            if (!diskstore_running()) diskstore_start("VIDEOBUF");
            r = saved_screen_save(saved, SAVED_IN_ANY, 0);
        }
        if (r == 0)
            trace_event("screen slot %d saved in %s", slot,
                        saved->kind == SAVED_IN_DISK ? saved->swap_name : "memory");
        else
            trace_event("screen slot %d not saved", slot);
        return r;
    }
    if (operation == SAVE_SCREEN_RESTORE) {
        const int r = saved_screen_restore(saved, 0);
        if (r != 0) saved_screen_discard(saved);
        trace_event("screen slot %d %s", slot, r == 0 ? "restored" : "lost");
        return r;
    }
    return -1;
}

ScreenContext keep_screen_context() { return module_state; }

void put_back_screen_context(const ScreenContext& kept) {
    screen_context() = kept;
    module_state.help_screen_number[3] = '\0';
}

void start_utility_context(int module_id) {
    const ScreenContext host = module_state;
    ScreenContext clean{};
    clean.module_id = module_id;
    clean.key_icon_layout = host.key_icon_layout;
    std::memcpy(clean.help_screen_number, host.help_screen_number, sizeof clean.help_screen_number);
    clean.help_screen_number[3] = '\0';
    static_cast<CurrentDate&>(clean) = host;
    // The pop-up menu leaves the tickler's sub-mode as it finds it.
    clean.sub_mode = host.sub_mode;
    clean.utility_fields = 1;
    screen_context() = clean;
}

bool utility_popup_begin(int slot, int module_id) {
    if (slot < 0 || slot >= UTILITY_SLOTS) return false;
    ModuleState& s = module_state;
    s.utility_active[slot] = 1;
    if (save_screen_slot(slot, SAVE_SCREEN_SAVE) != 0) {
        // Nothing to come back to: the utility is not opened.
        s.utility_active[slot] = 0;
        show_no_memory_for_utilities(slot + 1);
        return false;
    }
    start_utility_context(module_id);
    s.utility_done[slot] = 0;
    if (slot == UTILITY_TICKLER || slot == UTILITY_CALENDAR) s.popup_date_changed[slot] = 0;
    return true;
}

void utility_popup_end(int slot) {
    if (slot >= 0 && slot < UTILITY_SLOTS) module_state.utility_done[slot] = 1;
}

void show_no_memory_for_utilities(int utility) {
    show_db_status(DBSTAT_NO_MEMORY);
    hide_pointer();
    draw_utility_icon_at_place(utility, false);
    show_pointer();
}

int open_icon_utility(int slot, int can_save) {
    ModuleState& s = module_state;
    if (slot < 0 || slot >= UTILITY_SLOTS) return 0;
    if (s.utility_active[slot]) return 0;
    // A utility never opens inside itself.
    if (utility_refused_here(slot)) return 0;
    const ScreenContext kept = keep_screen_context();
    hide_pointer();
    draw_utility_icon_at_place(slot + 1, true);
    const bool nested = s.module_id == MODULE_CALENDAR || s.module_id == MODULE_ACTIVITY_TICKLER;
    if (!can_save && !nested) {
        show_no_memory_for_utilities(slot + 1);
        // The key that closed the box was the box's: the field goes on as
        // it was.
        put_back_screen_context(kept);
        return 0;
    }
    const int key_icon_switch = s.key_icon_switch;
    run_driver(slot);
    int ran = 0;
    for (int i = 0; i < UTILITY_SLOTS; ++i) {
        if (!(s.utility_done[i] && s.utility_active[i])) continue;
        hide_pointer();
        save_screen_slot(i, SAVE_SCREEN_RESTORE);
        put_back_screen_context(kept);
        if (i == UTILITY_TICKLER || i == UTILITY_CALENDAR) s.popup_date_changed[i] = 0;
        s.utility_active[i] = 0;
        s.utility_done[i] = 0;
        redraw_icon_rows(s.key_icon_switch, s.key_icon_switch != key_icon_switch ? 0 : i + 1);
        ran = 1;
    }
    if (!ran) {
        // The driver refused (its screen could not be saved): the icon is
        // raised again by the box; the field goes on as it was.
        put_back_screen_context(kept);
    }
    show_pointer();
    return ran;
}
