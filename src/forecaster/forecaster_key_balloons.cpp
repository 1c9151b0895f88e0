// The balloons of the forecaster's own key icons (Esc, and F7 / F8 by
// view). They open as every other balloon does, an empty framed balloon
// of the mouse-help routine with the lines written into it, so that the
// one standard close (code 1000), whoever sends it, takes them away and
// gives back what was under them, and opening any other balloon closes
// them first.
#include "colours.h"
#include "forecast_balloons.h"
#include "icon_row.h"
#include "module_state.h"
#include "mouse.h"
#include "mouse_help.h"
#include "text.h"

namespace {


// The key balloons: each line in parts, the key words marked.
constexpr KeyBalloonLine ESC_LINES[] = {
    {{{"Type ", 0}, {"Esc ", 1}, {"Key or Point", 0}}},
    {{{"and Click Left Mouse", 0}}},
    {{{"Button on ", 0}, {"Esc ", 1}, {"Tapbox", 0}}},
    {{{"to Exit to", 0}, {" Sales", 0}}},
    {{{"Forcaster ", 0}, {"Main Menu", 0}}},
};
constexpr KeyBalloonLine WEEKLY_LINES[] = {
    {{{"Type ", 0}, {"F7", 1}, {" key to ", 0}, {"display", 0}}},
    {{{"Weekly", 1}, {" Forecast", 0}}},
    {{{"Entry Window", 0}}},
};
constexpr KeyBalloonLine TO_SUMMARY_LINES[] = {
    {{{"Type ", 0}, {"F8", 1}, {" key to ", 0}, {"switch", 0}}},
    {{{"from ", 0}, {"Monthly", 1}, {" Forecast", 0}}},
    {{{"to ", 0}, {"Summary", 1}, {" Forecast", 0}}},
    {{{"Screen", 0}}},
};
constexpr KeyBalloonLine TO_MONTHLY_LINES[] = {
    {{{"Type ", 0}, {"F8", 1}, {" key to ", 0}, {"switch", 0}}},
    {{{"from ", 0}, {"Summary", 1}, {" Forecast", 0}}},
    {{{"to ", 0}, {"Monthly", 1}, {" Forecast", 0}}},
    {{{"Screen", 0}}},
};

void use_balloon_font(int colour) {
    text_set_font(&module_state.fonts[FONT_BIT5X7]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

}  // namespace

int forecaster_key_balloon(int code, const KeyBalloonLine** lines) {
    switch (code) {
        case 1: *lines = ESC_LINES; return 5;
        case 135: *lines = WEEKLY_LINES; return 3;
        case 136: *lines = TO_SUMMARY_LINES; return 4;
        case 137: *lines = TO_MONTHLY_LINES; return 4;
        default: *lines = nullptr; return 0;
    }
}

void forecaster_mouse_help(int code, int x, int y) {
    if (code == BALLOON_CLOSE) {
        show_mouse_help(BALLOON_CLOSE, x, y);
        return;
    }
    const KeyBalloonLine* lines = nullptr;
    const int count = forecaster_key_balloon(code, &lines);
    if (count == 0) return;
    show_mouse_help(BALLOON_FRAME_ONLY, x, y);
    hide_pointer();
    const int first = code == 1 ? 14 : 15;
    const int step = code == 1 ? 8 : 10;
    for (int i = 0; i < count; i++) {
        use_balloon_font(LINE_COLOUR);
        int width = 0;
        for (const KeyBalloonPart& part : lines[i].parts)
            if (part.text != nullptr) width += text_width(part.text);
        int cx = x + 75 - width / 2;
        for (const KeyBalloonPart& part : lines[i].parts) {
            if (part.text == nullptr) break;
            use_balloon_font(part.key_word != 0 ? RED : LINE_COLOUR);
            text_draw(cx, y + first + step * i, part.text);
            cx += text_width(part.text);
        }
    }
    show_pointer();
}
