// The hand-back to the main menu program and the exit when it fails.
#include "hand_back.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "edition.h"
#include "files.h"
#include "messages.h"
#include "module_start.h"
#include "module_state.h"
#include "parameters.h"
#include "program_start.h"
#include "progress.h"
#include "saved_screens.h"
#include "text_screen.h"
#include "trace.h"

namespace {

// A longer text is cut to 11 characters and its NUL, so a menu program name must fit in that;
// "PTAVRO.EXE" takes 10.
void set_slot(HandBackArguments* row, int slot, const char* text) {
    std::snprintf(row->slots[slot], HAND_BACK_SLOT_SIZE, "%s", text);
}

void set_slot_number(HandBackArguments* row, int slot, int value) {
    std::snprintf(row->slots[slot], HAND_BACK_SLOT_SIZE, "%d", value);
}

}  // namespace

void make_hand_back_row(HandBackArguments* row, const char* menu_program, int module_number,
                        int fiscal_quarter) {
    // Clears the slots beyond count too, so slot 8 is an empty text when no quarter is given.
    std::memset(row, 0, sizeof *row);
    set_slot(row, 0, "0");
    set_slot(row, 1, menu_program);
    set_slot(row, 2, "10");
    set_slot_number(row, 3, module_number);
    set_slot(row, 4, module_state.hover_help_switch == 1 ? "1" : "0");
    set_slot(row, 5, "0");
    set_slot(row, 6, "0");
    set_slot(row, 7, module_state.pointer_style == 2 ? "2" : "1");
    row->count = 8;
    if (fiscal_quarter >= 1 && fiscal_quarter <= 4) {
        set_slot_number(row, 8, fiscal_quarter);
        row->count = 9;
    }
}

void make_return_row(HandBackArguments* row) {
    const char* menu = get_edition() >= EDITION_PERSONAL ? MAIN_MENU_PROGRAM_PERSONAL : MAIN_MENU_PROGRAM;
    // Builds the common row first, since it writes "0" to slots 5 and 6 and would undo the import
    // values set below.
    make_hand_back_row(row, menu, module_state.module_id, 0);
    const int mode = module_state.mode_word;
    const int module = module_state.module_id;
    if ((mode == MODE_IMPORT_DONE || mode == MODE_IMPORT_DONE + 1) &&
        (module == MODULE_CALENDAR || module == MODULE_ACTIVITY_TICKLER)) {
        set_slot(row, 5, LAUNCH_IMPORT);
        set_slot(row, 6, mode == MODE_IMPORT_DONE ? "0" : "1");
    }
}

void start_main_menu(const char* menu_program, const HandBackArguments* row, int fatal, int notice_message) {
    trace_event("hand back %s", fatal != 0 ? "after an error" : "at the end");
    // The notice has to come before the fonts are freed further down.
    if (notice_message != 0) {
        fill_work_area(fatal != 0 ? 10 : 3, 1);
        show_message(notice_message);
    }
    remove_break_traps();
    free_fonts();
    if (fatal == 0) {
        memstore_stop();
        diskstore_stop();
    }
    // One place more than the slots, for the null pointer that ends the argument vector; the limit
    // on count keeps that pointer inside the array.
    const char* args[HAND_BACK_MAX_SLOTS + 1];
    int count = row->count < HAND_BACK_MAX_SLOTS ? row->count : HAND_BACK_MAX_SLOTS;
    // The pointers lead into the caller's row, which must stay alive until program_replace has
    // used them.
    for (int i = 0; i < count; i++) args[i] = row->slots[i];
    args[count] = nullptr;
    program_replace(menu_program, args);
    // Reached when program_replace comes back, which means the menu program did not start.
    exit_on_hand_back_failure();
}

void return_to_main_menu(int fatal) {
    HandBackArguments row;
    make_return_row(&row);
    // Notice 0 makes start_main_menu skip both the work-area fill and the message.
    int notice = module_state.mode_word == MODE_NO_PARAMETERS ? 0 : MSG_RETURNING_BASE + module_state.module_id;
    start_main_menu(row.slots[1], &row, fatal, notice);
}

void exit_on_hand_back_failure() {
    // start_main_menu has already freed the fonts, so they are loaded again for the error box.
    load_fonts();
    show_start_error(0);
    free_fonts();
    remove_break_traps();
    restore_video_mode();
    // Empties the directory before the next line removes it, since a directory that still holds
    // files cannot be removed.
    clean_video_buffers();
    directory_remove(VIDEO_BUFFER_DIR);  // a failure is ignored
    text_screen_clear();
    std::exit(1);
}

int clean_video_buffers() {
    if (!file_exists(VIDEO_BUFFER_DIR)) return 0;
    // The name exists but is not a directory: reported as a failure, while a missing name above
    // counts as 0 files removed.
    if (!directory_exists(VIDEO_BUFFER_DIR)) return -1;
    return directory_remove_files(VIDEO_BUFFER_DIR);
}
