// The Tapbox row: layout lookup, the key ranges, the drawing of the big and
// small keys and the press animation.
#include "tapbox_row.h"

#include "clock.h"
#include "icons_drawing.h"
#include "module_state.h"

// Draws the row of key caps for the layout in module_state.key_icon_layout and plays the press of
// a single key. Layouts are constant table entries found by number and variant; draw_key_icon_row
// picks the keys to draw, and the helpers clear, draw and label each one at its fixed place.
// tapbox_state carries the slot ranges between calls: set_key_icon_layout fills them before a
// whole-row draw, and a single big-key redraw narrows them. The starting ranges, 0 to -1 and -1 to
// -2, are empty, so a whole-row draw shows no keys before a layout is set.
TapboxRowState tapbox_state = {0, -1, -1, -2, 0};

namespace {

constexpr int RANGE_STEP_START = 25;
constexpr int RANGE_STEP_END = 30;

// Waits after a row or a key is drawn: 5 ticks, 4 more after a pressed look.
constexpr uint32_t ROW_WAIT_TICKS = 5;
constexpr uint32_t PRESSED_WAIT_TICKS = 4;

constexpr int PHASE_PRESSED = 0;
constexpr int LOOK_PRESSED = 5;

bool row_is_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

// Serves as the index bound for small_key_position and the drawing loops. An unknown kind has 0
// keys, so every index of it is refused.
int small_key_count(int kind) {
    switch (kind) {
        case SMALL_KEYS_LIST: return 16;
        case SMALL_KEYS_BAND: return 12;
        case SMALL_KEYS_DIGITS: return 6;
        default: return 0;
    }
}

char small_key_character(int kind, int index) {
    return static_cast<char>(kind == SMALL_KEYS_DIGITS ? '1' + index : 'a' + index);
}

// Bounds the walks over keys[]: a null layout or a negative count gives 0, and a count above 8 is
// cut to the array's size.
int layout_key_count(const TapboxLayout* layout) {
    if (layout == nullptr) return 0;
    if (layout->key_count < 0) return 0;
    return layout->key_count > TAPBOX_MAX_KEYS ? TAPBOX_MAX_KEYS : layout->key_count;
}

// One big key of the row at its place, pressed (phase 0) or raised (3).
void draw_big_key(int layout, const TapboxKey& key, int phase) {
    int x = key.x;
    int y = tapbox_row_y(layout);
    // The whole place is cleared first because the raised and pressed caps cover different pixels
    // and the label is written without a background. Without this, parts of the former look would
    // stay on screen.
    gfx_fill_rect(x - 8, y - 7, x + 44, y + 32, 15);
    if (tapbox_layout_outlined(layout)) gfx_rect(x - 8, y - 7, x + 44, y + 32, 5);
    // Phase 0 gives look 5, phase 3 gives look 8. The cap takes a point already shifted by the
    // phase, while draw_key_label takes the unshifted place and adds the phase itself.
    draw_big_key_cap(phase + 5, x + phase, y - phase);
    draw_key_label(key.code, x, y, phase);
}

// One small key of a kind at its place: pressed (phase 0) or raised.
void draw_small_key(int kind, int index, int phase) {
    int x = 0, y = 0;
    if (!small_key_position(kind, index, &x, &y)) return;
    gfx_fill_rect(x - 5, y - 3, x + 20, y + 11, 15);
    if (kind == SMALL_KEYS_DIGITS) gfx_rect(x - 5, y - 3, x + 20, y + 11, 5);
    int look = phase == PHASE_PRESSED ? LOOK_PRESSED : 8;
    // Unlike the big cap, this one takes the unshifted place and raises itself by 2 pixels, so the
    // label's shift below must stay equal to the one used there.
    draw_small_letter_key(look, x, y);
    char label = small_key_character(kind, index);
    int shift = look == LOOK_PRESSED ? 0 : 2;
    int letter_x = x + shift + 3 + ((label == 'i' || label == 'l') ? 1 : 0);
    char text[2] = {label, '\0'};
    use_icon_font(FONT_BIT5X8, TEXT_FACE_PLAIN, 0, look == LOOK_PRESSED ? 15 : 5, TEXT_NO_BACKGROUND);
    text_draw(letter_x, y - shift, text);
}

// The band kinds share the bottom band with the switched-off row's icons.
bool small_keys_drawn(int kind) { return kind == SMALL_KEYS_LIST || !row_is_off(); }

// A raised look is held for 5 ticks, a pressed one for 5 + 4 = 9.
void wait_after(int phase) {
    clock_wait_ticks(ROW_WAIT_TICKS);
    if (phase == PHASE_PRESSED) clock_wait_ticks(PRESSED_WAIT_TICKS);
}

}  // namespace

const TapboxLayout* find_tapbox_layout(int number) {
    int want = LAYOUT_VARIANT_PLAIN;
    if (number == KEY_LAYOUT_DATE && module_state.module_id == MODULE_EXPENSE &&
        (module_state.range_step == RANGE_STEP_START || module_state.range_step == RANGE_STEP_END))
        want = LAYOUT_VARIANT_EXPENSE_RANGE;
    const TapboxLayout* plain = nullptr;
    for (int r = 0; r < TAPBOX_LAYOUT_RUN_COUNT; ++r) {
        const TapboxLayoutRun& run = TAPBOX_LAYOUT_RUNS[r];
        for (int i = 0; i < run.count; ++i) {
            const TapboxLayout& layout = run.layouts[i];
            if (layout.number != number) continue;
            if (layout.variant == want) return &layout;
            // Remembered as the fallback while the scan goes on: in an expense range step, layout
            // 8 still comes back in its plain form if the table has no range variant.
            if (layout.variant == LAYOUT_VARIANT_PLAIN) plain = &layout;
        }
    }
    return plain;
}

const TapboxLayout* current_tapbox_layout() { return find_tapbox_layout(module_state.key_icon_layout); }

// A null layout counts as having no keys and gives -1. The first slot with a matching code wins.
int tapbox_key_slot(const TapboxLayout* layout, int code) {
    int count = layout_key_count(layout);
    for (int slot = 0; slot < count; ++slot)
        if (layout->keys[slot].code == code) return slot;
    return -1;
}

int tapbox_row_y(int layout) {
    switch (layout) {
        case 1: case 12: case 16: return 305;
        case 5: case 8: case 9: case 22: case 49: case 50: return 306;
        case 20: return 288;
        default: return 307;
    }
}

bool tapbox_layout_outlined(int layout) {
    switch (layout) {
        case 5: case 8: case 12: case 16: case 20: case 23: case 49: case 50: return false;
        default: return true;
    }
}

bool small_key_position(int kind, int index, int* x, int* y) {
    // On refusal *x and *y are left as they were, so a caller must test the answer before using
    // them.
    if (index < 0 || index >= small_key_count(kind)) return false;
    switch (kind) {
        // Letters run across two columns, not down: index 5 ('f') is odd, so x = 327 and y = 112 +
        // 17 * 2 = 146, beside 'e' at x = 63.
        case SMALL_KEYS_LIST:
            *x = index % 2 == 0 ? 63 : 327;
            *y = 112 + 17 * (index / 2);
            return true;
        // Two rows of six: index 7 ('h') gives x = 97 + 32 * 1 = 129 and y = 321.
        case SMALL_KEYS_BAND:
            *x = 97 + 32 * (index % 6);
            *y = index < 6 ? 301 : 321;
            return true;
        // Two rows of three: index 4 ('5') gives x = 92 + 26 * 1 = 118 and y = 323.
        case SMALL_KEYS_DIGITS:
            *x = 92 + 26 * (index % 3);
            *y = index < 3 ? 304 : 323;
            return true;
        default: return false;
    }
}

// The caller passes the cap's shifted point. For a key placed at (100, 307) the raised cap comes
// in at (103, 304); taking the 3 pixels back puts the base at x 96 to 139, y 317 to 335, the same
// as for the pressed cap.
void draw_big_key_cap(int look, int x, int y) {
    SavedDrawing saved = begin_drawing();
    int phase = look == LOOK_PRESSED ? 0 : 3;
    // The base stays at the key's place; the cap rises 3 pixels up and right.
    int base_x = x - phase, base_y = y + phase;
    framed_box(base_x - 4, base_y + 10, base_x + 39, base_y + 28, 10, 5);
    gfx_fill_rect(x + 2, y + 22, x + 31, y + 23, 7);  // lower edge
    gfx_fill_rect(x + 30, y + 2, x + 31, y + 23, 7);  // right edge
    framed_box(x, y, x + 29, y + 21, look == LOOK_PRESSED ? 5 : 15, 8);
    end_drawing(saved);
}

void draw_small_letter_key(int look, int x, int y) {
    SavedDrawing saved = begin_drawing();
    // Only the cap moves: for a key at (63, 112) the raised cap starts at (65, 110) and the base
    // at (60, 115) in both looks.
    int shift = look == LOOK_PRESSED ? 0 : 2;
    framed_box(x - 3, y + 3, x + 12, y + 9, 10, 5);
    framed_box(x + shift, y - shift, x + shift + 9, y - shift + 7, look == LOOK_PRESSED ? 5 : 15, 8);
    end_drawing(saved);
}

void draw_key_label(int key, int x, int y, int phase) {
    char text[4] = {0, 0, 0, 0};
    int offset = 0;
    int code = key;
    if (key == KEY_LABEL_LAST_KEY) {
        code = module_state.last_key;
        if (code >= '0' && code <= '9') {
            tapbox_state.key_range_first = code - '0';
            tapbox_state.key_range_last = code - '0';
        }
    }
    if (code == TAPBOX_KEY_ESC) {
        text[0] = 'E', text[1] = 'S', text[2] = 'C';
        offset = 3;
    } else if (code == TAPBOX_KEY_F10) {
        text[0] = 'F', text[1] = '1', text[2] = '0';
        offset = 5;
    } else if (code >= TAPBOX_KEY_F1 && code < TAPBOX_KEY_F10) {
        // Function key codes are consecutive, so 61 gives '1' + 61 - 59 = '3' and the label "F3".
        // F10 needs two digits and is handled before this branch.
        text[0] = 'F', text[1] = static_cast<char>('1' + code - TAPBOX_KEY_F1);
        offset = 8;
    } else if (code >= '0' && code <= '9') {
        text[0] = static_cast<char>(code);
        offset = 11;
    } else {
        // Returning before begin_drawing means a code without a label, such as 'a', leaves no
        // drawing state to give back.
        return;
    }
    SavedDrawing saved = begin_drawing();
    use_icon_font(FONT_HLV13, TEXT_FACE_PLAIN, 0, phase == PHASE_PRESSED ? 15 : 5, TEXT_NO_BACKGROUND);
    text_draw(x + phase + offset, y - phase + 5, text);
    end_drawing(saved);
}

void draw_key_icon_row(int mode, int phase) {
    const TapboxLayout* layout = current_tapbox_layout();
    int number = module_state.key_icon_layout;
    if (layout == nullptr) return;
    SavedDrawing saved = begin_drawing();
    // The dialer's layout shows its big keys even while the row is switched off.
    bool big_keys = !row_is_off() || number == KEY_LAYOUT_DIALER;
    if (mode == 0) {
        int key = module_state.last_key;
        int small = -1;
        // Small keys are tried before the big slots: 'c' in a list layout becomes small key 2, and
        // '3' in a digits layout becomes index 2.
        if (layout->small_keys == SMALL_KEYS_LIST && key >= 'a' && key <= 'p') small = key - 'a';
        if (layout->small_keys == SMALL_KEYS_DIGITS && key >= '1' && key <= '6') small = key - '1';
        if (small >= 0) {
            if (small_keys_drawn(layout->small_keys)) {
                draw_small_key(layout->small_keys, small, phase);
                end_drawing(saved);
                wait_after(phase);
                return;
            }
            end_drawing(saved);
            return;
        }
        int slot = tapbox_key_slot(layout, key);
        if (slot < 0) {
            // A key the layout does not hold has nothing to show.
            end_drawing(saved);
            return;
        }
        // The ranges follow the pressed key even when the row is off and nothing is drawn.
        tapbox_state.key_range_first = slot;
        tapbox_state.key_range_last = slot;
        tapbox_state.small_key_first = -1;
        tapbox_state.small_key_last = -2;
        if (!big_keys) {
            end_drawing(saved);
            return;
        }
        draw_big_key(number, layout->keys[slot], phase);
        if (key >= '0' && key <= '9') {
            // The digit's value names the slot range after a single-key redraw.
            tapbox_state.key_range_first = key - '0';
            tapbox_state.key_range_last = key - '0';
        }
        end_drawing(saved);
        wait_after(phase);
        return;
    }
    int count = layout_key_count(layout);
    // Drawing starts at slot 0 and ends at key_range_last; key_range_first plays no part. Since a
    // single-key redraw changes that end, set_key_icon_layout has to set it again before a whole
    // row is drawn.
    if (big_keys)
        for (int slot = 0; slot <= tapbox_state.key_range_last && slot < count; ++slot)
            draw_big_key(number, layout->keys[slot], phase);
    // An end of -2 means no small keys. The letters are also left alone while row_redraw_flag is
    // 20.
    if (tapbox_state.small_key_last >= 0 && tapbox_state.row_redraw_flag != 20 &&
        small_keys_drawn(layout->small_keys)) {
        int first = tapbox_state.small_key_first < 0 ? 0 : tapbox_state.small_key_first;
        for (int i = first; i <= tapbox_state.small_key_last && i < small_key_count(layout->small_keys); ++i)
            draw_small_key(layout->small_keys, i, phase);
    }
    end_drawing(saved);
    wait_after(phase);
}

void draw_list_small_keys() {
    const TapboxLayout* layout = current_tapbox_layout();
    if (layout == nullptr || layout->small_keys != SMALL_KEYS_LIST) return;
    SavedDrawing saved = begin_drawing();
    for (int i = 0; i < small_key_count(SMALL_KEYS_LIST); ++i) draw_small_key(SMALL_KEYS_LIST, i, 3);
    end_drawing(saved);
}

void animate_key_press(int key) {
    // Must be stored first, because mode 0 reads the key from last_key; it stays there afterwards.
    // A key that gets drawn takes 9 ticks pressed and 5 raised, while one that is not drawn
    // returns without waiting.
    module_state.last_key = key;
    draw_key_icon_row(0, 0);
    draw_key_icon_row(0, 3);
}
