// The page of a list screen: sixteen entries in two columns of eight,
// lettered a..p row by row, and how the scroll bars, F4 and F6 and the
// mouse choose the page shown.
#pragma once

#include <cstdint>

constexpr int LIST_PAGE_ENTRIES = 16;
constexpr int LIST_ROW_BALLOON_X = 245;
constexpr int LIST_ROW_BALLOON_Y = 145;

// The entry (0..15) under (x, y), or -1: rows r = 0..7 at y 110 + 17 r ..
// 123 + 17 r, the left column x 62..290 (even entries), the right one
// x 326..554 (odd entries).
int list_entry_at(int x, int y);

// Clears the two list columns (80, 110)-(325, 244) and (345, 110)-(580,
// 244) white for a new page, and draws the small letter keys beside the
// rows again while the Tapbox row is on (the white reaches into them).
void clear_list_columns();

// The key of a list's Tapbox row under (x, y) while the row is on (y
// 300..331, each key 44 pixels wide): with four keys Esc x 100, F4 232, F6
// 364, F10 496; with five Esc 78, F2 188, F4 298, F6 408, F10 518. The key's
// code (27 for Esc, else the scan code), or 0.
int list_key_icon_at(int x, int y, bool five_keys);

// The balloon of the lettered row of an entry that the pointer stands on
// (-1 none): the codes left_base + row in the left column and right_base +
// row in the right one, at (245, 145). `open` is the code of the balloon
// open now (0 none); returns the code open afterwards. A balloon stays
// while a key waits.
int track_list_row_hover(int entry, int open, int left_base, int right_base);
// Closes the row balloon `open` (0: none); returns 0.
int close_list_row_balloon(int open);

// The page the thumbs show, from 1: 111 x block_counter + fine_thumb - 110.
int32_t list_page_number();
// The pages of a list of `records` records (1 for an empty list).
int32_t list_page_count(int32_t records);
// Puts the thumbs where they show `page` (from 1), redrawing the bars that
// are drawn; for a list that does not go past its last page.
void show_list_page_thumbs(int32_t page);
// For a list that does not go past its last page (after reset_list_scroll):
// F6 and the fine bar's down arrow do nothing there.
void stop_list_at_last_page();

// What a list screen's wait hands back: a key or a click as one input.
enum ListInput {
    LIST_INPUT_NONE, LIST_INPUT_LETTER, LIST_INPUT_ESC, LIST_INPUT_F2, LIST_INPUT_F4, LIST_INPUT_F6,
    LIST_INPUT_F10, LIST_INPUT_OTHER, LIST_INPUT_PAGE, LIST_INPUT_KEY, LIST_INPUT_CLICK
};
// A key code (Esc, or the scan code of F2, F4, F6, F10, as typed or as a
// key icon of the Tapbox row gives it) as a list input; any other code is
// LIST_INPUT_NONE.
int list_key_input(int code);

// A press of the left button on a drawn track: called on each round of a
// list's wait before it takes a click. True when the last press since the
// last call lies on a drawn track; the list then closes its balloons (the
// drag redraws the columns under them) and calls drag_pressed_thumb, and
// reads its page again.
bool list_track_pressed(int32_t records);
void drag_pressed_thumb();
// (x, y) lies on a drawn bar (arrows or track).
bool on_list_scroll_bar(int x, int y, int32_t records);
// A click (where the left button came up) on a drawn bar: the arrows step
// it, the track does nothing more (its press dragged). -1 when (x, y) is
// not on a drawn bar, 0 when nothing moved, 1 when the page must be read
// again.
int list_scroll_click(int x, int y, int32_t records);
// F4 (scan 62) one page back, F6 (64) one forward, through the fine bar
// with the key animated; true when the page must be read again.
bool list_scroll_key(int scan, int32_t records);
// A changed flag was set since the last call: the page is read again.
// Clears both flags.
bool take_list_scroll_change();

// The press of a key of a list's Tapbox row, clicked or typed: `last_key`
// is the key, and its icon is animated while the row is on.
void animate_list_key(int key);

// The switches of a list: the Tapbox row's OFF key cap at (525, 45), or
// with the row off the help icon there and the small ON key at (575, 305),
// over a bottom band (11, 290)-(629, 339) cleared white first where
// `clear_band`.
void draw_list_row_switch(bool clear_band);
// The mouse-help icon at (575, 45), on or off, then the row's switch.
void draw_list_switches(bool clear_band);

// The wait of a list screen: one loop for every list, with a table of what
// differs from one list to the next. Each round serves the balloons under
// the pointer, then a waiting key, a press on a drawn track, and a click
// (where the left button came up): on a drawn bar, on the switch icons, on
// the Tapbox row or a lettered row.
struct ListLoop {
    int32_t (*records)();                // the records the bars stand for
    void (*track_hover)(int x, int y);   // the balloons under the pointer
    void (*close_balloons)();            // before a key, a press or a click is served
    void (*close_for_key)();             // before a key, when that closes more (nullptr: close_balloons)
    // An extended key's scan code as an input; LIST_INPUT_NONE waits on.
    // nullptr: every key goes back as typed (LIST_INPUT_KEY, key and scan).
    int (*extended_key)(int scan);
    bool park_on_key;                    // a key puts the pointer at (620, 300)
    // A press on a drawn track before it drags: -1 drag, 0 nothing moved,
    // 1 the page must be read again (nullptr: every press drags).
    int (*press_on_track)(int32_t records);
    // The switch icons redrawn after the Tapbox row went off or on, and the
    // caption set it comes back with. nullptr: a click on the switches goes
    // back as LIST_INPUT_CLICK like any other.
    void (*draw_switches)();
    int (*caption_set)();
    // A click as an input (the Tapbox row, a lettered row), LIST_INPUT_NONE
    // to wait on; nullptr: every click goes back as LIST_INPUT_CLICK.
    int (*click_input)(int x, int y, int* letter);
};

struct ListEvent {
    int input;   // a ListInput
    int letter;  // 'a'..'p' for LIST_INPUT_LETTER
    int key;     // LIST_INPUT_KEY: the key as read (0 for an extended key)
    int scan;    // and the scan code of an extended key
    int x, y;    // LIST_INPUT_CLICK: where the button came up
};

ListEvent wait_list_input(const ListLoop& loop);
