// The list the person picks a stored forecast from when several forecasts
// were saved for the same account, product and year (each new one under
// its own suffix): a box over the screen with one line a forecast, its
// suffix and its year amount; a digit picks, Esc gives up.
#include <cstdio>
#include <cstring>

#include "dialog_frames.h"
#include "forecaster.h"
#include "keyboard.h"
#include "mouse.h"
#include "text.h"

namespace {

constexpr int BOX_X = 160;
constexpr int BOX_Y = 80;
constexpr int BOX_EXTRA_WIDTH = 120;  // 320 pixels wide
constexpr int LINE_HEIGHT = 14;
constexpr int FIRST_LINE_Y = 104;

// The suffix of a stored key: the four digits after its last DEL.
void key_suffix(const char* key, char* out) {
    const char* last = std::strrchr(key, KEY_DEL);
    std::snprintf(out, 5, "%s", last != nullptr ? last + 1 : "");
}

}  // namespace

int choose_stored_forecast(int count) {
    const ForecasterState& f = forecaster_state;
    if (count > STORED_CHOICES_MAX) count = STORED_CHOICES_MAX;
    const int extra_height = FIRST_LINE_Y - BOX_Y + LINE_HEIGHT * count + 20 - 80;
    const int x1 = BOX_X + 200 + BOX_EXTRA_WIDTH;
    const int y1 = BOX_Y + 80 + extra_height;
    hide_pointer();
    save_screen_area(BOX_X, BOX_Y, x1, y1);
    draw_box_frame(BOX_X, BOX_Y, BOX_EXTRA_WIDTH, extra_height, BOX_BODY_WHITE);
    draw_box_title("Stored Forecasts", BOX_Y + 3);
    use_line_font();
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    for (int i = 0; i < count; i++) {
        char suffix[5];
        key_suffix(f.stored_choices[i].key, suffix);
        char line[80];
        std::snprintf(line, sizeof line, "%d   Forecast %s   Year $ %s", i + 1, suffix, f.stored_choices[i].year_text);
        text_draw(BOX_X + 24, FIRST_LINE_Y + LINE_HEIGHT * i, line);
    }
    use_hint_font();
    text_set_colour(BOX_RED, TEXT_NO_BACKGROUND);
    text_draw(BOX_X + 24, FIRST_LINE_Y + LINE_HEIGHT * count + 4, "Type the Number of the Forecast to Edit");
    show_pointer();
    int chosen = -1;
    for (;;) {
        const int key = read_key();
        if (key == 0) {
            read_key();  // an extended key's scan code: nothing to pick
            continue;
        }
        if (key == KEY_ESC) break;
        if (key >= '1' && key < '1' + count) {
            chosen = key - '1';
            break;
        }
    }
    hide_pointer();
    restore_screen_area(BOX_X, BOX_Y, x1, y1);
    show_pointer();
    return chosen;
}
