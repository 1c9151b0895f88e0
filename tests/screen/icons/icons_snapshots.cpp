// Draws the top icon row and the Tapbox row of a few screens and writes
// each as a PNG into the folder named by the first argument, for a person
// to look at (docs/screens/ keeps a copy).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "module_state.h"
#include "page_store.h"
#include "tapbox_row.h"
#include "text.h"

void show_mouse_help(int, int, int) {}

namespace {

void load_fonts_from(const char* dir) {
    for (int i = 0; i < FONT_COUNT; ++i) {
        std::string path = std::string(dir) + "/" + FONT_FILE_NAMES[i];
        if (font_load(&module_state.fonts[i], path.c_str()) != FONT_OK)
            std::fprintf(stderr, "font %s missing\n", path.c_str());
    }
    const uint8_t checkerboard[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    std::memcpy(module_state.fill_pattern, checkerboard, sizeof checkerboard);
}

// A white work area between the top row and the bottom band.
void blank_screen() {
    gfx_clear_page(0, 7);
    gfx_fill_rect(10, 40, 629, 340, 15);
    gfx_rect(10, 40, 629, 340, 5);
}

void top_row(bool row_on, bool mouse_help_on) {
    if (row_on) {
        draw_tickler_icon(ICON_NORMAL, TICKLER_ICON_X, ICON_ROW_Y);
        draw_calendar_icon(ICON_NORMAL, CALENDAR_ICON_X, ICON_ROW_Y);
        draw_dialer_icon(ICON_NORMAL, DIALER_ICON_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_OFF, SWITCH_ICON_X, ICON_ROW_Y);
    } else {
        draw_tickler_icon(ICON_NORMAL, TICKLER_BAND_X, ICON_BAND_Y);
        draw_calendar_icon(ICON_NORMAL, CALENDAR_BAND_X, ICON_BAND_Y);
        draw_dialer_icon(ICON_NORMAL, DIALER_BAND_X, ICON_BAND_Y);
        draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
    }
    draw_printer_icon(5, PRINTER_ICON_X, PRINTER_ICON_Y);
    draw_mouse_help_icon(mouse_help_on ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
}

bool write(const char* dir, const char* name) {
    std::string path = std::string(dir) + "/" + name;
    if (page_write_png(0, path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: icons_snapshots DIR\n");
        return 2;
    }
    const char* dir = argv[1];
    mkdir(dir, 0755);
    reset_module_state();
    load_fonts_from(TAVRO_FONT_DIR);
    bool ok = true;

    // A stored calendar day: the whole top row and layout 55.
    blank_screen();
    top_row(true, false);
    module_state.field_code = 712;
    module_state.mode_word = MODE_EDIT;
    draw_key_icon_captions(54);
    ok = write(dir, "day-stored.png") && ok;

    // A new day with the mouse help on and F2 shown pressed.
    blank_screen();
    top_row(true, true);
    module_state.field_code = 711;
    module_state.mode_word = MODE_NEW;
    draw_key_icon_captions(54);
    module_state.last_key = TAPBOX_KEY_F2;
    draw_key_icon_row(0, 0);
    ok = write(dir, "day-new-f2-pressed.png") && ok;

    // A print list: caption set 49 with the small letter keys, 'c' chosen.
    blank_screen();
    top_row(true, false);
    module_state.module_id = MODULE_CALENDAR;
    module_state.mode_word = MODE_PRINT;
    module_state.forecast_type = 1;
    draw_key_icon_captions(49);
    highlight_list_entry('c');
    ok = write(dir, "picker-list.png") && ok;

    // The Tapbox row switched off: the utilities in the bottom band.
    blank_screen();
    module_state.key_icon_switch = KEY_ICONS_OFF;
    top_row(false, false);
    ok = write(dir, "row-off.png") && ok;
    module_state.key_icon_switch = 0;

    // The layouts given their places here (30, 40, 45) one above another,
    // each band copied up from the bottom.
    blank_screen();
    const int layouts[][2] = {{11, 0}, {40, 0}, {40, 912}};
    for (int i = 0; i < 3; ++i) {
        module_state.field_code = layouts[i][1];
        gfx_fill_rect(11, 290, 629, 339, 15);
        set_key_icon_layout(layouts[i][0]);
        if (i < 2) gfx_copy_rect(0, 11, 290, 629, 339, 0, 11, 120 + 85 * i);
    }
    ok = write(dir, "layouts-30-40-45.png") && ok;

    // Every key cap, raised and pressed, and every picture in both looks.
    blank_screen();
    const int codes[] = {0, 10, 11, 15, 17, 20, 22, 25, 27};
    for (int i = 0; i < 9; ++i) draw_key_cap_icon(codes[i], 20 + 45 * i, 55);
    const int wide[] = {30, 32, 100, 102, 35, 37, 40, 42};
    for (int i = 0; i < 8; ++i) draw_key_cap_icon(wide[i], 20 + 150 * (i % 4), 95 + 33 * (i / 4));
    draw_tickler_icon(ICON_NORMAL, 20, 170);
    draw_tickler_icon(ICON_PRESSED, 65, 170);
    draw_calendar_icon(ICON_NORMAL, 110, 170);
    draw_calendar_icon(ICON_PRESSED, 155, 170);
    draw_dialer_icon(ICON_NORMAL, 200, 170);
    draw_dialer_icon(ICON_PRESSED, 245, 170);
    draw_help_icon(ICON_NORMAL, 290, 170);
    draw_help_icon(ICON_PRESSED, 335, 170);
    draw_mouse_help_icon(ICON_OFF, 380, 170);
    draw_mouse_help_icon(ICON_ON, 425, 170);
    draw_printer_icon(5, 470, 183);
    draw_printer_icon(3, 515, 183);
    draw_printer_icon(10, 560, 183);
    draw_big_key_cap(8, 40, 235);
    draw_big_key_cap(5, 100, 238);
    draw_small_letter_key(8, 160, 240);
    draw_small_letter_key(5, 190, 240);
    ok = write(dir, "icons-and-key-caps.png") && ok;

    return ok ? 0 : 1;
}
