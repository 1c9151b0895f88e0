// The utility buttons (utility_buttons.h).
#include "utility_buttons.h"

#include "graphics.h"
#include "icons_drawing.h"
#include "module_state.h"
#include "text.h"

namespace {

// Both ends of the range count. bottom may be an empty text but not null, because
// draw_utility_icon reads its first character to decide whether the row is drawn.
struct Caption {
    int first, last;  // the numbers it covers
    const char* top;
    const char* bottom;
};

// The ranges follow each other from 0 to 799 without gap or overlap, so the order of the rows does
// not matter. A number outside them gets its frame and fill but no caption.
constexpr Caption CAPTIONS[] = {
    {0, 10, "IMPORT", "CUSTOMERS"},   {11, 20, "IMPORT", "PRODUCTS"},   {21, 30, "IMPORT", "EVENTS"},
    {31, 40, "IMPORT", "NAMES"},      {41, 49, "IMPORT", ""},           {50, 99, "SET AREA", "CODE"},
    {100, 199, "TRANSFER", "CONTACTS"}, {200, 299, "TRANSFER", "PRODUCTS"}, {300, 399, "CHANGE", "MOUSE"},
    {400, 499, "TRANSFER", "EVENTS"},   {500, 599, "SET FISCAL", "PERIOD"}, {600, 699, "TRANSFER", "CATEGORY"},
    {700, 799, "TRANSFER", "CUSTOMER"},
};

// Palette numbers; first and second are the colours of the two passes that draw each caption row.
struct Look {
    int fill, outline, first, second;
};

Look look_of(int number) {
    const int units = number % 10;
    // The pressed or dim look sits on different units in the two halves: 30 is dim because its
    // units are 0, 105 because they are not. 50 is left out since it is a normal look, and 55 has
    // its own case below.
    const bool dim = (number >= 100 && units != 0) || (number < 100 && number != 50 && units == 0);
    if (dim) return {10, 1, 1, 1};
    switch (number) {
        case 5: case 15: case 25: case 35: return {7, 5, 5, 14};
        case 55: return {3, 1, 1, 1};
        case 50: return {13, 5, 15, 1};
        case 100: return {3, 5, 5, 15};
        case 200: case 600: case 700: return {3, 5, 5, 14};
        case 300: case 400: return {13, 5, 15, 5};
        case 500: return {13, 5, 15, 1};
        default: return {13, 5, 5, 4};
    }
}

}  // namespace

void draw_utility_icon(int number, int x, int y) {
    const bool wide = number < 50 || number == 300 || number == 305;
    const int width = wide ? 90 : 80;
    const Look look = look_of(number);
    SavedDrawing saved = begin_drawing();
    gfx_fill_rect(x + 2, y + 2, x + width - 2, y + 28, look.fill);
    gfx_rect(x, y, x + width, y + 28, look.outline);
    gfx_rect(x + 1, y + 1, x + width - 1, y + 27, look.outline);
    const Caption* caption = nullptr;
    for (const Caption& c : CAPTIONS)
        if (number >= c.first && number <= c.last) caption = &c;
    if (caption != nullptr) {
        const int centre = wide ? x + 44 : x + 39;
        const char* rows[2] = {caption->top, caption->bottom};
        for (int r = 0; r < 2; r++) {
            if (rows[r][0] == '\0') continue;
            // Selected again for each row, because the row before left look.second as the text
            // colour.
            use_icon_font(FONT_HLV13, 33, 1, look.first, TEXT_NO_BACKGROUND);
            const int w = text_width(rows[r]);
            text_draw(centre - w / 2, y + 3 + 11 * r, rows[r]);
            text_set_colour(look.second, TEXT_NO_BACKGROUND);
            // The second pass lies one pixel to the right, so the first colour stays visible as a
            // left edge on the letters.
            text_draw(centre - w / 2 + 1, y + 3 + 11 * r, rows[r]);
        }
    }
    end_drawing(saved);
}
