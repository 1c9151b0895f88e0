// The icon rows after a utility or a Tapbox switch: both rows redrawn, or
// one utility icon raised again; and an icon flipped between its picture
// and its key cap. Where the icons stand and in which modules they show
// is the program's field_mouse_build (its click zones); what else differs
// is its icon_rows_build.
#include "clock.h"
#include "colours.h"
#include "edition.h"
#include "field_mouse.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"
#include "screensave.h"
#include "tapbox_row.h"
#include "utility_buttons.h"

namespace {

// Redraws the utility icons, captions and Tapbox switch of the current screen, and flips single
// icons. redraw_icon_rows first stores the new switch in module_state, because row_off, and
// through it place_of, reads it from there. A full redraw greys its areas, draws captions and
// switch, and then sets the utility icons on top through draw_icon, which picks picture or key cap
// from utility_key_caps. flip_utility_icon goes by the caller's flag instead and leaves
// utility_key_caps as it is.
constexpr int CAPTION_SET_DAY = 54;
constexpr int CAPTION_SET_PERSONAL = 22;
constexpr int CAPTION_SET_MEETING = 1;
constexpr int CAPTION_SET_SUMMARY = 7;
constexpr int SWITCH_X = 535;
constexpr int ON_KEY_BAND_X = 585;
constexpr uint32_t FLIP_PAUSE = 6;

bool row_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

bool day_module() {
    const int m = module_state.module_id;
    return m == MODULE_CALENDAR || m == MODULE_ACTIVITY_TICKLER;
}

// The first click zone of the utility that answers in this module.
const UtilityIconZone* utility_zone(int utility) {
    const FieldMouseBuild& b = field_mouse_build;
    for (int i = 0; i < b.icons->click_count; ++i) {
        const UtilityIconZone& z = b.icons->clicks[i];
        if (z.icon == utility && icon_modules_fit(z.modules)) return &z;
    }
    return nullptr;
}

int key_cap_of(int utility) {
    switch (utility) {
        case UTILITY_ICON_TICKLER: return KEY_CAP_F12;
        case UTILITY_ICON_CALENDAR: return KEY_CAP_F11;
        default: return KEY_CAP_F5;
    }
}

void draw_picture(int utility, int style, int x, int y) {
    if (utility == UTILITY_ICON_TICKLER) draw_tickler_icon(style, x, y);
    if (utility == UTILITY_ICON_CALENDAR) draw_calendar_icon(style, x, y);
    if (utility == UTILITY_ICON_DIALER) draw_dialer_icon(style, x, y);
}

void draw_icon(int utility, bool pressed, int x, int y) {
    // Utilities count from 1 and the array from 0, so callers must pass 1..3. A pressed tickler
    // shown as its key cap is 25 + 2 = code 27.
    if (module_state.utility_key_caps[utility - 1] != 0)
        draw_key_cap_icon(key_cap_of(utility) + (pressed ? KEY_CAP_PRESSED_STEP : 0), x, y);
    else
        draw_picture(utility, pressed ? ICON_PRESSED : ICON_NORMAL, x, y);
}

// Answers false, with x and y untouched, when the module has no zone for the utility or the build
// hides the icons on field 699; both callers then draw nothing.
bool place_of(int utility, int* x, int* y) {
    const UtilityIconZone* z = utility_zone(utility);
    if (z == nullptr) return false;
    if (icon_rows_build.no_icons_on_personal_info && module_state.field_code == 699) return false;
    *x = row_off() ? z->band_x : z->draw_top_x;
    *y = row_off() ? ICON_BAND_Y : ICON_ROW_Y;
    return true;
}

// The caption set of the bottom band (0: the module draws its own).
int caption_set() {
    const ModuleState& s = module_state;
    // In the call build field 522 gives 7 and field 530 gives 54. The expense build asks for the
    // form's own set before it looks at field 699.
    switch (icon_rows_build.captions) {
        case ICON_ROWS_CAPTIONS_EXPENSE:
            if (s.module_id == MODULE_EXPENSE) return expense_form_caption_set();
            return s.field_code == 699 ? CAPTION_SET_PERSONAL : CAPTION_SET_DAY;
        case ICON_ROWS_CAPTIONS_CALL:
            if (s.field_code == 511 || s.field_code == 512) return CAPTION_SET_MEETING;
            if (s.field_code == 521 || s.field_code == 522) return CAPTION_SET_SUMMARY;
            return CAPTION_SET_DAY;
        default:
            return s.module_id == MODULE_SALES_FORECASTER ? 0 : CAPTION_SET_DAY;
    }
}

void draw_printer_if_print_screen() {
    if (field_print_screen()) draw_printer_icon(module_state.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
}

void redraw_row_on() {
    // The fill must come first: the captions stand in this band and would be wiped by it.
    gfx_fill_rect(11, 290, 629, 340, GREY);
    const int set = caption_set();
    // In the common build a module that is neither a day module nor the forecaster keeps the plain
    // grey band without captions.
    if (set == 0)
        icon_row_captions_hook();
    else if (icon_rows_build.captions != ICON_ROWS_CAPTIONS_COMMON || day_module())
        draw_key_icon_captions(set);
    // The test also keeps a negative pause from turning into a huge unsigned tick count.
    if (icon_rows_build.caption_pause > 0) clock_wait_ticks(static_cast<uint32_t>(icon_rows_build.caption_pause));
    draw_key_cap_icon(KEY_CAP_OFF, SWITCH_X, ICON_ROW_Y);
    draw_printer_if_print_screen();
}

void redraw_row_off() {
    const ModuleState& s = module_state;
    gfx_fill_rect(11, 290, 629, 340, GREY);
    // The build decides how much of the top row is greyed. At the standard places the dialer
    // starts at x 125 and is 40 wide, so it ends at 164, inside the fill 11..165.
    switch (icon_rows_build.row_off_fill) {
        case ICON_ROWS_FILL_EXPENSE:
            if (s.field_code == 699)
                gfx_fill_rect(485, 45, 584, 73, GREY);
            else
                gfx_fill_rect(11, 45, 165, 73, GREY);
            break;
        case ICON_ROWS_FILL_STANDALONE:
            gfx_fill_rect(96, 45, 195, 73, GREY);
            gfx_fill_rect(485, 45, 584, 73, GREY);
            break;
        default:
            // Day screens have their transfer button at x 15; its key cap is 80 wide and ends at
            // 94, so a fill from 96 leaves it standing.
            if (day_module())
                gfx_fill_rect(96, 45, 195, 73, GREY);
            else
                gfx_fill_rect(11, 45, 165, 73, GREY);
            gfx_fill_rect(484, 45, 584, 73, GREY);
            break;
    }
    // Drawn after the fills, since those that reach x 584 would cover it. It takes the place of
    // the OFF cap, which has the same width.
    draw_help_icon(ICON_NORMAL, SWITCH_X, ICON_ROW_Y);
    draw_printer_if_print_screen();
    draw_key_cap_icon(KEY_CAP_ON, ON_KEY_BAND_X, ICON_BAND_Y);
}

}  // namespace

void draw_utility_icon_at_place(int utility, bool pressed) {
    int x = 0, y = 0;
    if (place_of(utility, &x, &y)) draw_icon(utility, pressed, x, y);
}

// Uses the standard places without asking utility_zone, so neither the module nor field 699 is
// checked. The pointer is not hidden here.
void draw_three_utility_icons() {
    const bool row_on = !row_off();
    const int y = row_on ? ICON_ROW_Y : ICON_BAND_Y;
    draw_icon(UTILITY_ICON_TICKLER, false, row_on ? TICKLER_ICON_X : TICKLER_BAND_X, y);
    draw_icon(UTILITY_ICON_CALENDAR, false, row_on ? CALENDAR_ICON_X : CALENDAR_BAND_X, y);
    draw_icon(UTILITY_ICON_DIALER, false, row_on ? DIALER_ICON_X : DIALER_BAND_X, y);
}

void redraw_icon_rows(int key_icon_switch, int kind) {
    ModuleState& s = module_state;
    s.key_icon_switch = key_icon_switch;
    s.printer_icon_style = s.printer_flag == 0 ? PRINTER_ICON_NOT_AVAILABLE : PRINTER_ICON_AVAILABLE;
    hide_pointer();
    if (kind == 0) {
        if (row_off())
            redraw_row_off();
        else
            redraw_row_on();
    }
    // Runs after the row redraw, whose fill would erase icons standing in the bottom band. Kind 2
    // draws the calendar alone, without any fill. A kind outside 0..3 draws nothing, yet the
    // switch and the printer style are stored.
    for (int utility = UTILITY_ICON_TICKLER; utility <= UTILITY_ICON_DIALER; ++utility)
        if (kind == 0 || kind == utility) draw_utility_icon_at_place(utility, false);
    show_pointer();
}

int flip_utility_icon(int flag, int icon) {
    // Any flag other than 0 gives 0. The answer is returned even when no icon was drawn, so it
    // tells the flag's new value and not whether the screen changed.
    const int answer = flag == 0 ? 1 : 0;
    hide_pointer();
    if (icon >= UTILITY_ICON_TICKLER && icon <= UTILITY_ICON_DIALER) {
        int x = 0, y = 0;
        if (place_of(icon, &x, &y)) {
            if (answer == 1)
                draw_key_cap_icon(key_cap_of(icon), x, y);
            else
                draw_picture(icon, ICON_NORMAL, x, y);
        }
    } else if (icon == UTILITY_ICON_TRANSFER) {
        // The day screens' transfer button, or its key cap.
        if (answer == 1)
            draw_key_cap_icon(KEY_CAP_F6, 15, 45);
        else
            draw_utility_icon(UTILITY_BUTTON_TRANSFER_EVENTS, 15, 45);
    } else if ((icon == 5 || icon == 6) && call_report_transfers_offered()) {
        // The call report's transfer icons: key cap or picture.
        const int y = icon == 5 ? 150 : 182;
        if (answer == 1)
            draw_key_cap_icon(icon == 5 ? KEY_CAP_F7 : KEY_CAP_F9, 25, y);
        else
            draw_utility_icon(icon == 5 ? 100 : 200, 25, y);
    }
    // The pause is taken on each call, whether or not something was drawn, and the pointer stays
    // hidden through it.
    clock_wait_ticks(FLIP_PAUSE);
    show_pointer();
    return answer;
}
