// Module start-up, the guard screen and the font error screen.
#include "module_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "break_keys.h"
#include "command_line.h"
#include "edition.h"
#include "graphics.h"
#include "module_program.h"
#include "module_state.h"
#include "parameters.h"
#include "text.h"
#include "text_screen.h"
#include "video.h"

namespace {

// The checkerboard of patterned fills.
constexpr uint8_t CHECKERBOARD[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// Indexed by the FONT_ constants, so the order must follow them. Font numbers on the error screen
// are one higher: a failure at FONT_HLV20 (2) is reported as font 3 and printed from entry 2.
constexpr const char* FONT_NAMES[FONT_COUNT] = {"HLV13", "HLV16", "HLV20", "SSM15", "BIT5X8", "BIT5X7"};

// Appends line feeds, blanks and a text to out, never past size - 1.
void put_line(char* out, int size, int feeds, int blanks, const char* text) {
    // The append point is the present terminator, so a caller must set out[0] to NUL before its
    // first call. Each loop stops at size - 1, which keeps a byte for the new terminator; text
    // that does not fit is cut off.
    int length = static_cast<int>(std::strlen(out));
    for (int i = 0; i < feeds && length < size - 1; i++) out[length++] = '\n';
    for (int i = 0; i < blanks && length < size - 1; i++) out[length++] = ' ';
    for (const char* p = text; *p != '\0' && length < size - 1; p++) out[length++] = *p;
    out[length] = '\0';
}

// Waits for one key; an extended key's scan code is taken with it.
void wait_any_key() {
    int key = text_screen_read_key();
    // Left unread, the scan code would be taken as the answer to the next key read.
    if (key == 0) text_screen_read_key();
}

}  // namespace

// Each put_line call feeds first and then indents, so two feeds leave one empty row between texts,
// and the blanks count from the left margin.
void start_guard_text(int n, char* out, int size) {
    if (out == nullptr || size < 1) return;
    out[0] = '\0';
    const bool personal = get_edition() >= EDITION_PERSONAL;
    char name[32];
    std::snprintf(name, sizeof name, "\"%sTAVRO%d.EXE\"", personal ? "P" : "", n);
    char menu[32];
    std::snprintf(menu, sizeof menu, "\"%sTAVRO.EXE\"", personal ? "P" : "");
    char title[48];
    std::snprintf(title, sizeof title, "To Start the %sTAVRO Organizer", personal ? "Personal " : "Sales ");
    put_line(out, size, 3, 34, "You Can't Run");
    // A two-digit number makes the name one character longer, so it starts one column further
    // left: 9 at 35, 10 at 34.
    put_line(out, size, 2, n <= 9 ? 35 : 34, name);
    put_line(out, size, 2, 37, "Directly");
    put_line(out, size, 5, 39, "Run");
    put_line(out, size, 2, 35, menu);
    put_line(out, size, 2, personal ? 22 : 24, title);
    put_line(out, size, 5, 29, "Type Any Key to Continue");
}

void show_start_guard(int n) {
    char text[1024];
    start_guard_text(n, text, sizeof text);
    text_screen_clear();
    text_screen_print(text);
    wait_any_key();
    text_screen_clear();
    std::exit(1);
}

bool program_name_matches(int argc, const char* const* argv) {
    const bool personal = get_edition() >= EDITION_PERSONAL;
    const char* own = personal ? module_program.own_name_personal : module_program.own_name;
    if (own == nullptr) return true;  // this edition of the program does not check its name
    // Tested before argv is read: with name_slot 1 and argc 1 there is no such argument, and the
    // name counts as wrong.
    if (module_program.name_slot >= argc) return false;
    return command_line_equals(argc, argv, module_program.name_slot, own);
}

void install_break_traps() { break_traps_install(); }

void remove_break_traps() { break_traps_remove(); }

void set_up_graphics() {
    video_show(VIDEO_GRAPHICS);
    gfx_reset();
    gfx_clear_page(0, 0);
    gfx_clear_page(1, 0);
}

// k counts from 0 while show_font_error takes 1..6, hence k + 1. That call does not return, so no
// later font is tried.
void load_fonts() {
    for (int k = 0; k < FONT_COUNT; k++)
        if (font_load(&module_state.fonts[k], FONT_FILE_NAMES[k]) != FONT_OK) show_font_error(k + 1);
}

void free_fonts() {
    for (int k = 0; k < FONT_COUNT; k++)
        if (k != FONT_SSM15) font_free(&module_state.fonts[k]);
    // The current font may be one of those just freed, so the selection must not keep pointing at
    // it.
    text_set_font(nullptr);
}

void font_error_text(int k, char* out, int size) {
    if (out == nullptr || size < 1) return;
    out[0] = '\0';
    char first[80];
    // A number outside 1..FONT_COUNT must not index FONT_NAMES.
    const char* name = k >= 1 && k <= FONT_COUNT ? FONT_NAMES[k - 1] : "";
    std::snprintf(first, sizeof first, "Error Loading -- %s.GFT -- Font File", name);
    put_line(out, size, 6, 20, first);
    put_line(out, size, 2, 18, "Font File is either Damaged or Can't Be Found");
    put_line(out, size, 2, 19, "Reload Font File from the Master Diskettes");
    put_line(out, size, 6, 28, "Type Any Key To Continue");
}

void show_font_error(int k) {
    // Unlike the guard, this screen comes after the traps and the graphics mode are in place, so
    // both are undone before any text is printed and the program exits.
    remove_break_traps();
    restore_video_mode();
    char text[1024];
    font_error_text(k, text, sizeof text);
    text_screen_clear();
    text_screen_print(text);
    wait_any_key();
    text_screen_clear();
    std::exit(1);
}

void start_module(int argc, const char* const* argv) {
    // 1. The guard runs before anything is set up, so nothing needs undoing.
    const bool personal = get_edition() >= EDITION_PERSONAL;
    // show_start_guard ends the program, so the steps below run only when the name matched or is
    // not checked.
    if (!program_name_matches(argc, argv))
        show_start_guard(personal ? module_program.guard_number_personal : module_program.guard_number);
    // 2.
    install_break_traps();
    // 3.
    module_state.standalone_flag = module_program.standalone_flag;
    // The reference is to the PopupWords base alone, so this assignment clears the pop-up words
    // and leaves the rest of module_state as it is.
    popup_words() = PopupWords{};
    module_state.balloon_x = 0;
    module_state.balloon_y = 0;
    // 4.
    set_up_graphics();
    // 5.
    load_fonts();
    // 6. Kept as the pattern of patterned fills; fills stay solid until a
    // screen asks for the pattern.
    std::memcpy(module_state.fill_pattern, CHECKERBOARD, sizeof CHECKERBOARD);
    // The drawing state holds its own copy of the mask. It is written after set_up_graphics
    // because gfx_reset there resets that state.
    std::memcpy(gfx_state_edit().fill_mask, CHECKERBOARD, sizeof CHECKERBOARD);
    // 7.
    module_state.module_id = module_program.module_id;
    // 8.
    load_parameters();
}
