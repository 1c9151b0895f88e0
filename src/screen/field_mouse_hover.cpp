// The hover half of the field editor's mouse handling: the balloon of the
// thing under the pointer while the mouse help is on.
//
// Each pass finds the zone under the pointer. A balloon opens when the
// pointer is in a zone and none is open; it closes (code 1000 where it was
// opened) when the pointer is in another zone or none. Moving from one day
// line to another keeps the line balloon's frame open and writes the new
// line's text into it.
#include <algorithm>

#include "field_mouse.h"
#include "icon_row.h"
#include "module_state.h"
#include "mouse_help.h"
#include "tapbox_row.h"

namespace {

constexpr int BALLOON_FRAME = 60;
constexpr int TOP_Y0 = 45, TOP_Y1 = 73;

// Who draws a zone's balloon.
enum Drawer {
    DRAW_STANDARD = BALLOON_STANDARD,             // show_mouse_help
    DRAW_FORECASTER = BALLOON_FORECASTER_KEYS,    // the program's hook
    DRAW_FORECAST_GRID = BALLOON_FORECAST_GRID,   // frame, then the program's hook
    DRAW_CALENDAR_LINE = BALLOON_CALENDAR_LINE,   // frame, then draw_calendar_line_balloon
    DRAW_TICKLER_LINE = BALLOON_TICKLER_LINE,     // frame, then draw_tickler_line_balloon
    DRAW_EXPENSE = BALLOON_EXPENSE_FORM,          // frame, then the program's hook
    DRAW_CALL_MEETING = BALLOON_CALL_MEETING,     // frame, then the program's hook
    DRAW_CALL_SUMMARY = BALLOON_CALL_SUMMARY,     // frame, then the program's hook
};

struct Zone {
    int id;  // 0: none
    Drawer drawer;
    int code;
    int x, y;
};

Zone zone(Drawer d, int code, int x, int y) { return Zone{code + 10000 * (static_cast<int>(d) + 1), d, code, x, y}; }

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
bool on_top_row(int x, int y, int x0, int x1) { return inside(x, y, x0, TOP_Y0, x1, TOP_Y1); }
bool row_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

// A key row's balloons: the key's x range and its balloon.
struct KeyBalloon {
    int x0, x1, code, bx;
    Drawer drawer;
};

Zone key_row(int x, int y, int y0, int y1, const KeyBalloon* keys, int count, int by) {
    if (row_off() || y < y0 || y > y1) return Zone{};
    for (int i = 0; i < count; ++i)
        if (x >= keys[i].x0 && x <= keys[i].x1) return zone(keys[i].drawer, keys[i].code, keys[i].bx, by);
    return Zone{};
}

int title_width() { return date_title_width_hook(); }

// The day screens' keys have no balloon place of their own: each opens
// above its key, 48 pixels left of it as the forecast screen's do.
int key_balloon_x(int x0) { return std::max(0, x0 - 48); }

Zone forecast_zone(int x, int y) {
    int code = module_state.field_code;
    if (code == FIELD_FORECAST_MONTHLY) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 6; ++c) {
                int x0 = 30 + 100 * c, x1 = 120 + 100 * c;
                if (inside(x, y, x0, 135 + 35 * r, x1, 145 + 35 * r))
                    return zone(DRAW_FORECAST_GRID, 81 + 10 * r + c, 245, 170);
                if (inside(x, y, x0, 235 + 35 * r, x1, 245 + 35 * r))
                    return zone(DRAW_FORECAST_GRID, 101 + 10 * r + c, 245, 170);
            }
        static const KeyBalloon keys[] = {
            {49, 93, 1, 1, DRAW_FORECASTER},       {132, 176, 7, 84, DRAW_STANDARD},
            {215, 259, 8, 167, DRAW_STANDARD},     {298, 342, 9, 250, DRAW_STANDARD},
            {381, 425, 135, 333, DRAW_FORECASTER}, {464, 508, 136, 416, DRAW_FORECASTER},
            {547, 581, 5, 490, DRAW_STANDARD},
        };
        return key_row(x, y, 293, 324, keys, 7, 240);
    }
    if (code == FIELD_FORECAST_SUMMARY) {
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                if (inside(x, y, 40 + 110 * c, 176 + 80 * r, 150 + 110 * c, 190 + 80 * r))
                    return zone(DRAW_FORECAST_GRID, 141 + 10 * r + c, 245, r == 0 ? 220 : 145);
        static const KeyBalloon keys[] = {
            {132, 176, 1, 79, DRAW_FORECASTER},
            {298, 342, 137, 245, DRAW_FORECASTER},
            {464, 508, 5, 411, DRAW_STANDARD},
        };
        return key_row(x, y, 293, 324, keys, 3, 240);
    }
    return Zone{};
}

Zone day_zone(int x, int y) {
    ModuleState& s = module_state;
    int code = s.field_code;
    if (code < FIELD_CALENDAR_NEW || code > FIELD_TICKLER_STORED) return Zone{};
    if (on_top_row(x, y, 25, 105)) return zone(DRAW_STANDARD, s.module_id == MODULE_CALENDAR ? 2090 : 2080, 0, 81);
    int w = title_width();
    if (w > 0 && inside(x, y, 320 - w / 2, 83, 320 + w / 2, 97)) return zone(DRAW_STANDARD, 4999, 245, 105);
    bool tickler = code == FIELD_TICKLER_NEW || code == FIELD_TICKLER_STORED;
    // Line balloons: 160 + j for activity j + 1, 140 + (line - 1) for a
    // calendar line (148.. in the right column).
    const int line = day_line_hovered(tickler ? TICKLER_LINE_ZONES : CALENDAR_LINE_ZONES, x, y);
    if (line != 0) {
        if (tickler) return zone(DRAW_TICKLER_LINE, 159 + line, 245, 145);
        return zone(DRAW_CALENDAR_LINE, 139 + line, 245, 145);
    }
    bool tickler_new = code == FIELD_TICKLER_NEW;
    if (s.key_icon_layout == KEY_LAYOUT_DAY) {
        const int x0[6] = {56, 151, 246, 341, 436, 531};
        // The day keys name the day's own program: 3000..3002 read
        // "Activity Tickler", 3010..3012 "Calendar".
        const int codes[6] = {tickler_new ? 3310 : 3300, 8, tickler_new ? 3000 : 3010, tickler_new ? 3001 : 3011,
                              tickler_new ? 3002 : 3012, 5};
        KeyBalloon keys[6];
        for (int i = 0; i < 6; ++i) keys[i] = {x0[i], x0[i] + 44, codes[i], key_balloon_x(x0[i]), DRAW_STANDARD};
        return key_row(x, y, 293, 324, keys, 6, 240);
    }
    if (s.key_icon_layout == KEY_LAYOUT_DAY_EDIT) {
        const int x0[8] = {35, 109, 183, 257, 331, 405, 479, 553};
        const int codes[8] = {tickler_new ? 3310 : 3300, 7, 8, 9, tickler_new ? 3000 : 3010, tickler_new ? 3001 : 3011,
                              tickler_new ? 3002 : 3012, 5};
        KeyBalloon keys[8];
        for (int i = 0; i < 8; ++i) keys[i] = {x0[i], x0[i] + 44, codes[i], key_balloon_x(x0[i]), DRAW_STANDARD};
        return key_row(x, y, 293, 324, keys, 8, 240);
    }
    return Zone{};
}

Zone expense_zone(int x, int y) {
    ModuleState& s = module_state;
    int code = s.field_code;
    if (code == FIELD_PERSONAL_INFO) {
        static const int bands[5] = {115, 155, 200, 245, 265};
        for (int g = 0; g < 4; ++g)
            if (inside(x, y, 240, bands[g], 525, bands[g + 1])) return zone(DRAW_EXPENSE, 138 + g, 245, 145);
        static const KeyBalloon keys[] = {
            {100, 144, 20, 47, DRAW_STANDARD},
            {232, 276, 3023, 179, DRAW_STANDARD},
            {364, 408, 3022, 311, DRAW_STANDARD},
            {496, 540, 5, 443, DRAW_STANDARD},
        };
        return key_row(x, y, 293, 324, keys, 4, 240);
    }
    if (code != FIELD_EXPENSE_ENTER && code != FIELD_EXPENSE_EDIT) return Zone{};
    int w = title_width();
    if (w > 0 && inside(x, y, EXPENSE_TITLE_LEFT, 83, EXPENSE_TITLE_LEFT + 4 + w, 97))
        return zone(DRAW_STANDARD, 4999, 245, 109);
    if (inside(x, y, 172, 168, 198, 182)) return zone(DRAW_EXPENSE, 142, 245, 145);
    for (int e = 0; e < 9; ++e) {
        const int widen = EXPENSE_BOX_WIDENING;
        if (inside(x, y, 172, 107 + 20 * e, 307 + widen, 127 + 20 * e)) return zone(DRAW_EXPENSE, 120 + e, 245, 145);
        if (e < 8 && inside(x, y, 472, 107 + 20 * e, 607 + widen, 127 + 20 * e))
            return zone(DRAW_EXPENSE, 129 + e, 245, 145);
    }
    if (s.key_icon_layout == 60) {
        static const KeyBalloon keys[] = {
            {78, 122, 20, 25, DRAW_STANDARD},     {188, 232, 21, 135, DRAW_STANDARD},
            {298, 342, 3110, 245, DRAW_STANDARD}, {408, 452, 3111, 355, DRAW_STANDARD},
            {518, 562, 23, 465, DRAW_STANDARD},
        };
        return key_row(x, y, 293, 324, keys, 5, 240);
    }
    if (s.key_icon_layout == 14) {
        static const KeyBalloon keys[] = {
            {49, 93, 20, 0, DRAW_STANDARD},       {132, 176, 25, 79, DRAW_STANDARD},
            {215, 259, 21, 162, DRAW_STANDARD},   {298, 342, 9, 245, DRAW_STANDARD},
            {381, 425, 3110, 328, DRAW_STANDARD}, {464, 508, 3111, 411, DRAW_STANDARD},
            {547, 591, 5, 490, DRAW_STANDARD},
        };
        return key_row(x, y, 293, 324, keys, 7, 240);
    }
    // From edition 500 on the form has the day screens' key places, with
    // the expense types on F9; each balloon opens above its key.
    if (s.key_icon_layout == KEY_LAYOUT_DAY) {
        const int x0[6] = {56, 151, 246, 341, 436, 531};
        const int codes[6] = {20, 21, 3110, 3111, 3022, 23};
        KeyBalloon keys[6];
        for (int i = 0; i < 6; ++i) keys[i] = {x0[i], x0[i] + 44, codes[i], key_balloon_x(x0[i]), DRAW_STANDARD};
        return key_row(x, y, 293, 324, keys, 6, 240);
    }
    if (s.key_icon_layout == KEY_LAYOUT_DAY_EDIT) {
        const int x0[8] = {35, 109, 183, 257, 331, 405, 479, 553};
        const int codes[8] = {20, 25, 21, 9, 3110, 3111, 3022, 5};
        KeyBalloon keys[8];
        for (int i = 0; i < 8; ++i) keys[i] = {x0[i], x0[i] + 44, codes[i], key_balloon_x(x0[i]), DRAW_STANDARD};
        return key_row(x, y, 293, 324, keys, 8, 240);
    }
    return Zone{};
}

Zone call_report_zone(int x, int y) {
    int code = module_state.field_code;
    bool page1 = code == FIELD_CALL_PAGE1_NEW || code == FIELD_CALL_PAGE1_STORED;
    bool page2 = code == FIELD_CALL_PAGE2_NEW || code == FIELD_CALL_PAGE2_STORED;
    if (!page1 && !page2) return Zone{};
    if (page1 && inside(x, y, 172, 104, 375, 117)) return zone(DRAW_STANDARD, 4999, 245, 120);
    int last = page2 ? 3035 : 3030;
    if (code == FIELD_CALL_PAGE1_NEW || code == FIELD_CALL_PAGE2_NEW) {
        const KeyBalloon keys[] = {
            {78, 122, 3040, 25, DRAW_STANDARD},   {188, 232, 2, 135, DRAW_STANDARD}, {298, 342, 3, 245, DRAW_STANDARD},
            {408, 452, last, 355, DRAW_STANDARD}, {518, 562, 5, 465, DRAW_STANDARD},
        };
        Zone k = key_row(x, y, 293, 324, keys, 5, 240);
        if (k.id != 0) return k;
    } else {
        const KeyBalloon keys[] = {
            {61, 105, 3040, 8, DRAW_STANDARD}, {156, 200, 7, 103, DRAW_STANDARD},    {251, 295, 8, 198, DRAW_STANDARD},
            {346, 390, 9, 293, DRAW_STANDARD}, {441, 485, last, 388, DRAW_STANDARD}, {536, 580, 11, 483, DRAW_STANDARD},
        };
        Zone k = key_row(x, y, 293, 324, keys, 6, 240);
        if (k.id != 0) return k;
    }
    if (page1) {
        for (int a = 0; a < 7; ++a) {
            if (!inside(x, y, 170, 127 + 22 * a, 590, 149 + 22 * a)) continue;
            bool left = x <= 374;
            int balloon = a <= 3   ? (left ? 100 + a : 104 + a)
                          : a == 4 ? (left ? 108 : 109)
                          : a == 5 ? (left ? 110 : 111)
                                   : 112;
            return zone(DRAW_CALL_MEETING, balloon, 245, 145);
        }
        return Zone{};
    }
    for (int a = 0; a < 9; ++a)
        if (inside(x, y, 170, 104 + 21 * a, 590, 125 + 21 * a)) return zone(DRAW_CALL_SUMMARY, 100 + a, 245, 145);
    return Zone{};
}

// track_icon_hover: the utility icons, the printer and the switches.
Zone icon_zone(int x, int y) {
    const FieldMouseBuild& b = field_mouse_build;
    ModuleState& s = module_state;
    bool off = row_off();
    for (int i = 0; i < b.icons->balloon_count; ++i) {
        const UtilityIconBalloon& z = b.icons->balloons[i];
        if (!icon_modules_fit(z.modules)) continue;
        if (!off && on_top_row(x, y, z.top_x, z.top_x + 40)) return zone(DRAW_STANDARD, z.balloon, z.top_balloon_x, 81);
        if (off && inside(x, y, z.band_x, 305, z.band_x + 40, 333))
            return zone(DRAW_STANDARD, z.balloon, z.band_balloon_x, 245);
    }
    if (on_top_row(x, y, 485, 525)) {
        bool shown = false;
        if (b.printer_balloon_in_edit_only) {
            shown = s.mode_word == MODE_EDIT;
        } else {
            for (int i = 0; i < b.print_field_count; ++i)
                if (b.print_fields[i] == s.field_code) shown = true;
        }
        if (shown) return zone(DRAW_STANDARD, 44, 430, 81);
    }
    if (on_top_row(x, y, 585, 625)) return zone(DRAW_STANDARD, BALLOON_MOUSE_HELP_SWITCH, 489, 81);
    if (off && inside(x, y, 585, 305, 625, 333)) return zone(DRAW_STANDARD, BALLOON_ON_KEY, 489, 245);
    if (off && on_top_row(x, y, 525, 565)) return zone(DRAW_STANDARD, BALLOON_HELP_ICON, 480, 81);
    if (!off && on_top_row(x, y, 535, 575)) return zone(DRAW_STANDARD, BALLOON_TAPBOX_SWITCH, 482, 81);
    return Zone{};
}

Zone zone_at(int x, int y) {
    const FieldMouseBuild& b = field_mouse_build;
    Zone z{};
    if (b.forecast_zones) z = forecast_zone(x, y);
    if (z.id == 0) z = day_zone(x, y);
    if (z.id == 0 && b.expense_zones) z = expense_zone(x, y);
    if (z.id == 0 && b.call_report_zones) z = call_report_zone(x, y);
    if (z.id == 0) z = icon_zone(x, y);
    return z;
}

// The text of a framed balloon, drawn into the frame open at (x, y). The
// day lines' texts are this toolkit's own, the same in every program (the
// calendar and the tickler run as pop-ups everywhere); the rest are the
// program's.
void draw_framed_text(const Zone& z) {
    switch (z.drawer) {
        case DRAW_CALENDAR_LINE: draw_calendar_line_balloon(z.code, z.x, z.y); break;
        case DRAW_TICKLER_LINE: draw_tickler_line_balloon(z.code, z.x, z.y); break;
        default: field_balloon_hook(z.drawer, z.code, z.x, z.y); break;
    }
}

void open_balloon(FieldEditorCall& call, const Zone& z) {
    switch (z.drawer) {
        case DRAW_STANDARD: show_mouse_help(z.code, z.x, z.y); break;
        case DRAW_FORECASTER: field_balloon_hook(z.drawer, z.code, z.x, z.y); break;
        default:
            show_mouse_help(BALLOON_FRAME, z.x, z.y);
            draw_framed_text(z);
            break;
    }
    module_state.balloon_x = z.x;
    module_state.balloon_y = z.y;
    call.balloon_open = z.id;
}

bool line_balloon(int id) {
    int kind = id / 10000 - 1;
    return kind == DRAW_CALENDAR_LINE || kind == DRAW_TICKLER_LINE;
}

}  // namespace

void track_field_hover(FieldEditorCall& call, int x, int y) {
    Zone z = zone_at(x, y);
    if (call.balloon_open != 0) {
        if (z.id == call.balloon_open) return;
        // From one day line to the next the frame stays open.
        if (z.id != 0 && line_balloon(call.balloon_open) && line_balloon(z.id) &&
            call.balloon_open / 10000 == z.id / 10000 && module_state.hover_help_switch == 1) {
            draw_framed_text(z);
            call.balloon_open = z.id;
            return;
        }
        close_field_balloon(call);
    }
    if (z.id != 0 && module_state.hover_help_switch == 1) open_balloon(call, z);
}
