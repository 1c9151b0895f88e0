// Work area, records-found badge and progress display.
#include "progress.h"

#include <cstdio>

#include "clock.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "message_boxes.h"
#include "module_state.h"
#include "text.h"

namespace {

// Paints the work area, the count badge and the moving dots straight onto the screen, and keeps
// the running total in module_state.records_loaded. Every count drawn here goes through
// use_count_font and count_text first, so a width measured with text_width matches the text on
// screen. advance_progress is the single step: it draws a dot, raises the total and, on counting
// steps outside print mode, shows the number. animate_progress drives it with steps 110 to 115.
void use_count_font() {
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_spacing(1);
    text_set_face(TEXT_FACE_PLAIN | TEXT_FACE_BOLD_BIT);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
}

// The count as shown: its low 16 bits in decimal.
void count_text(int32_t count, char* out, size_t size) {
    // Five digits at most, so the callers' 8-byte buffers are enough: 65537 shows as 1 and -1 as
    // 65535.
    std::snprintf(out, size, "%u", static_cast<unsigned>(static_cast<uint32_t>(count) & 0xFFFFu));
}

void raised_text(int x, int y, const char* text) {
    text_set_colour(5, TEXT_NO_BACKGROUND);
    text_draw(x, y, text);
    text_set_colour(15, TEXT_NO_BACKGROUND);
    text_draw(x + 1, y, text);
}

}  // namespace

void fill_work_area(int colour, int full) {
    gfx_fill_rect(10, full != 0 ? 42 : 78, 629, 340, colour);
    // A progress notice still up is wiped with the area; the next box must
    // not put back the screen that was under it.
    forget_progress_notice();
}

void draw_records_found(int32_t count, int x, int y) {
    use_count_font();
    char number[8];
    count_text(count, number, sizeof number);
    const char* label = count == 1 ? " Record Found" : " Records Found";
    const int number_width = text_width(number);
    const int label_width = text_width(label);
    module_state.text_width = label_width;
    const int width = number_width + label_width + 16;
    const int left = x - width / 2;
    const int right = left + width;
    gfx_fill_rect(left, y + 1, right, y + 15, 13);
    gfx_rect(left, y + 1, right, y + 15, 5);
    gfx_rect(left - 1, y, right + 1, y + 16, 5);
    text_set_colour(4, TEXT_NO_BACKGROUND);
    text_draw(left + 8, y + 2, number);
    text_set_colour(5, TEXT_NO_BACKGROUND);
    text_draw(left + 8 + number_width, y + 2, label);
}

int32_t advance_progress(int step) {
    int base = 115;
    if (step >= 100) {
        base = 135;
        // Taken off before the test for 10, so that 103 is counting step 3 on the lower row and
        // not an animation step.
        step -= 100;
    }
    const bool animation = step >= 10;
    const int k = animation ? step - 10 : step;
    const int shift = animation ? 39 : 0;
    // Animation steps skip this wipe, so their dots stay and the row fills up.
    if (!animation) gfx_fill_rect(220, base + 94, 340, base + 102, 7);
    // Step 113 arrives here as 13: k is 3 and the dot starts at 224 + 39 + 63 = 326.
    const int x0 = 224 + shift + 21 * k;
    gfx_fill_ellipse(x0, base + 95, x0 + 8, base + 101, animation ? 5 : 13);
    gfx_ellipse(x0, base + 95, x0 + 8, base + 101, 5);
    module_state.records_loaded++;
    if (module_state.mode_word != MODE_PRINT && !animation) {
        use_count_font();
        char number[8];
        count_text(module_state.records_loaded, number, sizeof number);
        // Ends two pixels short of the labels, which start at 377 + the number's width, so they
        // survive each new count.
        gfx_fill_rect(360, base + 92, 375 + text_width(number), base + 104, 7);
        raised_text(359, base + 92, number);
        const uint32_t shown = static_cast<uint32_t>(module_state.records_loaded) & 0xFFFFu;
        // The labels' place depends on the number's width, so they are drawn again when it gains a
        // digit.
        if (shown == 1 || shown == 10 || shown == 100 || shown == 1000 || shown == 10000)
            draw_records_loaded_labels(module_state.records_loaded, 160, base);
    }
    return module_state.records_loaded;
}

void draw_records_loaded_labels(int32_t count, int x, int y) {
    use_count_font();
    char number[8];
    count_text(count, number, sizeof number);
    const int width = text_width(number);
    gfx_fill_rect(x + 215, y + 92, x + 314, y + 120, 7);
    raised_text(x + 217 + width, y + 92, "Records");
    raised_text(x + 217 + width, y + 106, "Loaded");
}

void animate_progress() {
    clock_wait_ticks(12);
    for (int i = 0; i < 6; i++) {
        advance_progress(110 + i);
        clock_wait_ticks(3);
    }
    clock_wait_ticks(9);
}

void show_saving_progress() {
    // Must come before the busy box, which the fill would otherwise wipe.
    fill_work_area(15, 1);
    show_busy_box(BUSY_SAVING);
    animate_progress();
}
