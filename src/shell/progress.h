// The work area behind every screen, the records-found badge of the pick
// lists and the moving-dot progress display with its loaded-records count.
#pragma once

#include <cstdint>

// A filled rectangle from (10, 42) (full 1) or (10, 78) (full 0) to
// (629, 340).
void fill_work_area(int colour, int full);

// The badge "N Record(s) Found" centred on x, from y to y + 16; the label's
// width goes to text_width.
void draw_records_found(int32_t count, int x, int y);

// One step of the progress display (0..9 counting, 10..15 animation; +100
// for the lower row); returns the new records_loaded.
int32_t advance_progress(int step);

// The moving dots shown while a record is saved or printed.
void animate_progress();

// The screen of a save: the white work area, the busy box "Saving" (or
// "Deleting" while mode_word is 50) and the moving dots.
void show_saving_progress();

// The "Records" / "Loaded" labels beside the count.
void draw_records_loaded_labels(int32_t count, int x, int y);
