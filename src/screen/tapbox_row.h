// The Tapbox row: the row of big drawn key caps along the bottom of a
// screen (ESC, F1 to F10, digits) with a caption under each key, the small
// letter keys a..p beside the 16 rows of a list, and the press animation.
//
// Each program holds the layouts its screens use in its own table
// (programs/tavroN/tapbox_tables.cpp defines TAPBOX_LAYOUT_RUNS,
// TAPBOX_LAYOUT_RUN_COUNT and TAPBOX_BUILD_RULES); the shared code here only
// looks layouts up in that table and never reads past its end. A layout
// the program does not hold draws nothing.
#pragma once

// Key codes of the row: the field editor's `last_key` values (the scan
// code for a function key), the digits '1'..'6' and the letters 'a'..'p'.
constexpr int TAPBOX_KEY_ESC = 27;
constexpr int TAPBOX_KEY_F1 = 59;
constexpr int TAPBOX_KEY_F2 = 60;
constexpr int TAPBOX_KEY_F3 = 61;
constexpr int TAPBOX_KEY_F4 = 62;
constexpr int TAPBOX_KEY_F5 = 63;
constexpr int TAPBOX_KEY_F6 = 64;
constexpr int TAPBOX_KEY_F7 = 65;
constexpr int TAPBOX_KEY_F8 = 66;
constexpr int TAPBOX_KEY_F9 = 67;
constexpr int TAPBOX_KEY_F10 = 68;

// Layout numbers with names (`key_icon_layout`).
constexpr int KEY_LAYOUT_DIGITS3 = 1;
constexpr int KEY_LAYOUT_LIST = 5;
constexpr int KEY_LAYOUT_DIGITS6 = 6;
constexpr int KEY_LAYOUT_DATE = 8;
constexpr int KEY_LAYOUT_DIALER = 20;
constexpr int KEY_LAYOUT_MENU = 23;
constexpr int KEY_LAYOUT_PICKER = 49;
constexpr int KEY_LAYOUT_DAY = 54;
constexpr int KEY_LAYOUT_DAY_EDIT = 55;

// The expense form's caption set: 60 in the sales edition; from edition 500
// on the form takes the day screens' key places (set 54: layout 54 for a
// new report, 55 for a stored one) with "Expense Types" on F9.
constexpr int CAPTION_SET_EXPENSE_SALES = 60;
constexpr int CAPTION_SET_EXPENSE_PERSONAL = 54;
int expense_form_caption_set();

// The small keys a layout carries.
constexpr int SMALL_KEYS_NONE = 0;
constexpr int SMALL_KEYS_LIST = 1;     // 'a'..'p' beside the list rows
constexpr int SMALL_KEYS_BAND = 2;     // 'a'..'l' in the bottom band (layout 12)
constexpr int SMALL_KEYS_DIGITS = 3;   // '1'..'6' in the bottom band (layout 19)

// Variants of a layout number.
constexpr int LAYOUT_VARIANT_PLAIN = 0;
constexpr int LAYOUT_VARIANT_EXPENSE_RANGE = 1;  // layout 8 while the expense date range is chosen

constexpr int TAPBOX_MAX_KEYS = 8;

// One big key: its code and the x of its cap.
struct TapboxKey {
    int code;
    int x;
};

// One layout: its keys from left to right and its small keys.
struct TapboxLayout {
    int number;
    int variant;
    int key_count;  // 1..TAPBOX_MAX_KEYS
    TapboxKey keys[TAPBOX_MAX_KEYS];
    int small_keys;  // SMALL_KEYS_*
};

// What a program's build of set_key_icon_layout decides beyond the common
// rules.
struct TapboxBuildRules {
    bool page_edit_1xx;       // fields 112 and 122 take layout 7 like 512 and 522
    bool other_module_fields; // the branches for fields 3xx, 6xx, 9xx and sets 38, 39
};

// A run of layouts: a program's own, or one that several programs share
// (programs/modules/).
struct TapboxLayoutRun {
    const TapboxLayout* layouts;
    int count;
};

template <int N>
constexpr TapboxLayoutRun tapbox_layout_run(const TapboxLayout (&layouts)[N]) {
    return {layouts, N};
}

// The program's own tables (defined in programs/tavroN/): its layouts as
// runs (no layout number and variant stands in two of them) and its rules.
extern const TapboxLayoutRun TAPBOX_LAYOUT_RUNS[];
extern const int TAPBOX_LAYOUT_RUN_COUNT;
extern const TapboxBuildRules TAPBOX_BUILD_RULES;

// The Tapbox row's words (module state of this unit).
struct TapboxRowState {
    int key_range_first;  // first and last big key slot to draw
    int key_range_last;
    int small_key_first;  // first and last small key (0..15), -1 and -2 for none
    int small_key_last;
    int row_redraw_flag;  // 20 while the row is redrawn after it was switched on
};
extern TapboxRowState tapbox_state;

// Looks a layout up in the program's table: the expense date-range variant
// of layout 8 while module 6 chooses a range (range_step 25 or 30), else
// the plain one. Null when the program holds no such layout.
const TapboxLayout* find_tapbox_layout(int number);
// The layout in key_icon_layout, as above.
const TapboxLayout* current_tapbox_layout();
// The slot of a key in a layout, or -1.
int tapbox_key_slot(const TapboxLayout* layout, int code);

// The row's y for a layout (307, 305, 306 or 288 for the dialer window).
int tapbox_row_y(int layout);
// False for the layouts whose key places are not outlined.
bool tapbox_layout_outlined(int layout);

// Positions of the small keys: index 0..15 for the letters beside a list,
// 0..11 for layout 12's band letters, 0..5 for layout 19's digits. False
// when the index lies outside the kind.
bool small_key_position(int kind, int index, int* x, int* y);

// What set_key_icon_layout chooses for a caption set under the current
// field code, mode and edition: the layout, the number of big keys (-1:
// every key the program's layout holds) and whether the list's small
// letter keys a..p go with it.
struct TapboxChoice {
    int layout;
    int key_count;
    bool small_letters;
};
TapboxChoice choose_key_icon_layout(int caption_set);

// The caption row of a caption set, then set_key_icon_layout.
void draw_key_icon_captions(int caption_set);
// Sets the layout and the key ranges for a caption set and draws the whole
// row (draw_key_icon_row (1, 3)).
void set_key_icon_layout(int caption_set);
// Mode 1 draws every key of the layout and its small keys; mode 0 redraws
// only the key in last_key. Phase 3 raised, 0 pressed.
void draw_key_icon_row(int mode, int phase);
// The small letter keys a..p beside the rows of a list, raised, when the
// current layout carries them.
void draw_list_small_keys();
// The press of the key in last_key: pressed, then raised.
void animate_key_press(int key);

// A big key cap (look 5 pressed, 8 raised) at the cap's point; the base
// stays where the raised and the pressed cap share it.
void draw_big_key_cap(int look, int x, int y);
// A small letter or digit key cap (look 5 pressed, 8 raised).
void draw_small_letter_key(int look, int x, int y);

// The label code that stands for the character in last_key.
constexpr int KEY_LABEL_LAST_KEY = 20;
// Writes "ESC", "F10", "F1".."F9" or a digit for a key code at (x, y)
// (the key's place, before the phase shift), white when pressed (phase 0),
// colour 5 when raised. KEY_LABEL_LAST_KEY writes the character in
// last_key and also makes its digit value the slot range (the single-key
// redraw's side effect; the whole-row loop never goes through it).
void draw_key_label(int key, int x, int y, int phase);

// One caption of a caption set.
struct TapboxCaption {
    const char* text;
    int x;
};
constexpr int TAPBOX_MAX_CAPTIONS = 8;
// The captions a caption set shows for the current field code, mode and
// edition; returns their count (0 for a set without captions).
int key_icon_captions(int caption_set, TapboxCaption out[TAPBOX_MAX_CAPTIONS]);
