// The product and category pickers: the list screen, its pages, the keys
// and clicks that pick a row, and what a pick leaves for the forecasters
// and for the sales call report.
#include "product_picker.h"

#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "key_caps.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "help_viewer.h"
#include "list_balloons.h"
#include "list_page.h"
#include "list_scroll_bars.h"
#include "progress.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text.h"

namespace {

constexpr int FIELD_SELECT_LIST = 99;
constexpr int PAGE_SIZE = LIST_SLOTS;
constexpr int SHOWN_CHARACTERS = 30;
constexpr int LIST_TEXT_COLOUR = 5;
constexpr int LIST_LETTER_SPACING = 2;
constexpr int LEFT_COLUMN_X = 85;
constexpr int RIGHT_COLUMN_X = 350;
constexpr int FIRST_ROW_Y = 111;
constexpr int ROW_STEP = 17;
constexpr int STRIP_WIDTH = 206;
constexpr int STRIP_HEIGHT = 12;
constexpr uint32_t PAGE_PAUSE_TICKS = 4;
constexpr uint32_t PICK_PAUSE_TICKS = 12;
constexpr int CAPTION_SET_FORECASTER = 5;  // KEY_LAYOUT_LIST
constexpr int CAPTION_SET_PICKER = 49;     // KEY_LAYOUT_PICKER
// Status codes of the product database: 80 + the operation (0 opening,
// 1 locking, 3 closing).
constexpr int PRODUCT_STATUS_OPENING = DBSTAT_PRODUCT_BASE;
constexpr int PRODUCT_STATUS_LOCKING = DBSTAT_PRODUCT_BASE + 1;
constexpr int PRODUCT_STATUS_CLOSING = DBSTAT_PRODUCT_BASE + 3;

// Balloons of the rows and of the key-icon row.
constexpr int ROW_BALLOON_LEFT = 401;
constexpr int ROW_BALLOON_RIGHT = 411;
constexpr int BALLOON_BAR_UP = 413, BALLOON_BAR_TRACK = 414, BALLOON_BAR_DOWN = 415;
constexpr int KEY_BALLOON_EXIT_FORECASTER = 1;
constexpr int KEY_BALLOON_EXIT = 13;
constexpr int KEY_BALLOON_TRANSFER = 3005;
constexpr int KEY_BALLOON_PREVIOUS = 17;
constexpr int KEY_BALLOON_NEXT = 30;
constexpr int KEY_BALLOON_PREVIOUS_CATEGORY = 3040;
constexpr int KEY_BALLOON_NEXT_CATEGORY = 3045;
constexpr int KEY_BALLOON_HELP = 5;

// Click zones of the key icons (y 300..331) by layout.
constexpr int KEY_ROW_Y0 = 300;
constexpr int KEY_ROW_Y1 = 331;
struct KeyZone {
    int code;
    int x0, x1;
};
constexpr KeyZone LIST_KEY_ZONES[] = {
    {TAPBOX_KEY_ESC, 101, 145}, {TAPBOX_KEY_F4, 233, 277}, {TAPBOX_KEY_F6, 365, 409}, {TAPBOX_KEY_F10, 497, 541}};
constexpr KeyZone PICKER_KEY_ZONES[] = {{TAPBOX_KEY_ESC, 78, 122},
                                        {TAPBOX_KEY_F2, 188, 232},
                                        {TAPBOX_KEY_F4, 298, 342},
                                        {TAPBOX_KEY_F6, 408, 452},
                                        {TAPBOX_KEY_F10, 519, 562}};

// INPUT_PAGE: the scroll bars moved; the page is read again.
enum InputKind { INPUT_CHARACTER, INPUT_EXTENDED, INPUT_CLICK, INPUT_PAGE };

struct PickerInput {
    int kind;
    int code;
    int x, y;
};

// What the loop does after an input.
enum Outcome { STAY, REDRAW_PAGE, REDRAW_LIST, LEAVE };

// Balloons open while the list waits.
struct HoverState {
    int row_balloon;  // code of the open row balloon, 0 none
    int key_state;
    int switch_state;
    int bar_state;
};

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

bool row_off() { return module_state.key_icon_switch == KEY_ICONS_OFF; }

bool forecaster_module() { return module_state.module_id == MODULE_SALES_FORECASTER; }

int caption_set() { return forecaster_module() ? CAPTION_SET_FORECASTER : CAPTION_SET_PICKER; }

bool category_list() { return module_state.forecast_type == PICKER_CATEGORY_FORECAST_TYPE; }

// Help screens of the lists: the forecasters' product and category lists,
// and the sales call report's products to transfer.
constexpr const char* HELP_PRODUCT_LIST = "140";
constexpr const char* HELP_CATEGORY_LIST = "141";
constexpr const char* HELP_TRANSFER_LIST = "142";

const char* picker_help_number() {
    if (module_state.module_id == MODULE_SALES_CALL_REPORT) return HELP_TRANSFER_LIST;
    return category_list() ? HELP_CATEGORY_LIST : HELP_PRODUCT_LIST;
}

Database* open_list_database() {
    if (category_list())
        return db_open(PRODUCT_CATEGORY_FILE, "r", PRODUCT_CATEGORY_FIELD_COUNT, PRODUCT_CATEGORY_FIELDS);
    return db_open(PRODUCT_FILE, "r", PRODUCT_FIELD_COUNT, PRODUCT_FIELDS);
}

// Copies a field of `length` bytes (NUL-ended or not) into dest, cut to
// dest_size - 1 and zero-filled behind.
void copy_field(char* dest, int dest_size, const char* field, int length) {
    std::memset(dest, 0, static_cast<size_t>(dest_size));
    for (int i = 0; i < length && i + 1 < dest_size && field[i] != '\0'; i++) dest[i] = field[i];
}

void clear_list_slots() { std::memset(module_state.list_slot_table, 0, sizeof module_state.list_slot_table); }

int slot_x(int slot) { return slot % 2 == 0 ? LEFT_COLUMN_X : RIGHT_COLUMN_X; }
int slot_y(int slot) { return FIRST_ROW_Y + ROW_STEP * (slot / 2); }

int last_page() { return static_cast<int>(list_page_count(picker_state.record_count)); }

// The page the scroll bars ask for, from 1; the list goes no further than
// its last page, where the thumbs are held.
int page_of_thumbs() {
    if (list_page_number() > last_page()) show_list_page_thumbs(last_page());
    return static_cast<int>(list_page_number());
}

// The first 30 characters of a slot's key text, each followed by 2 pixels.
void draw_slot(int slot) {
    char text[SHOWN_CHARACTERS + 1];
    copy_field(text, sizeof text, module_state.list_slot_table[slot].key_text, LIST_KEY_SIZE);
    const GfxState saved = gfx_state();
    gfx_set_page(0);
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(LIST_LETTER_SPACING);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(LIST_TEXT_COLOUR, TEXT_NO_BACKGROUND);
    if (text[0] != '\0') text_draw(slot_x(slot), slot_y(slot), text);
    gfx_state_edit() = saved;
}

// A failed call of the list's walk: the handle closed, the status box.
int walk_failed(Database* db, int status) {
    db_close(db);
    show_db_status(status);
    return -1;
}

// Walks the list's database from its first record up to and including the
// page shown, filling the slots page by page, and draws that page's rows.
// -1 after a failure (a missing database also sets mode_word 99).
int load_picker_page() {
    ModuleState& s = module_state;
    PickerState& p = picker_state;
    Database* db = open_list_database();
    if (db == nullptr) {
        s.mode_word = MODE_LEAVE;
        if (engine_error == ENGINE_E_MISSING) return -1;
        show_db_status(PRODUCT_STATUS_OPENING);
        return -1;
    }
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) return walk_failed(db, PRODUCT_STATUS_LOCKING);
    int32_t count = db_record_count(db);
    if (count < 0) return walk_failed(db, DBSTAT_SEARCH_ERROR);
    p.record_count = count;
    show_list_scrollbars(count);
    p.page = page_of_thumbs();

    // Slots of any page but the one shown are never left filled: a letter
    // picks only what the screen shows.
    clear_list_slots();
    // The walk starts at the nearest page start passed before, the first
    // record when there is none.
    const int32_t start = list_walk_start(p.page_marks, db, 0, static_cast<int32_t>(p.page - 1) * PAGE_SIZE, count);
    if (start < 0) return walk_failed(db, DBSTAT_FIRST_NEXT_ERROR);
    // The walk takes at most the record count, so a damaged index cannot
    // lead it round for ever.
    for (int32_t r = start; r < count; r++) {
        list_walk_mark(p.page_marks, db, 0, r);
        const int page = static_cast<int>(r / PAGE_SIZE) + 1;
        if (page > p.page) break;
        uint32_t position = 0;
        if (db_get_position(db, &position) != 0) return walk_failed(db, DBSTAT_FIRST_NEXT_ERROR + 1);
        if (position == 0) break;
        const int slot = static_cast<int>(r % PAGE_SIZE);
        if (slot == 0) clear_list_slots();
        ProductRecord record;
        std::memset(&record, 0, sizeof record);
        if (db_read_record(db, &record) != 0) return walk_failed(db, DBSTAT_SEARCH_ERROR);
        ListSlot& entry = s.list_slot_table[slot];
        if (category_list()) {
            // A category record is its name alone.
            copy_field(entry.key_text, LIST_KEY_SIZE, record.model_number, PRODUCT_TEXT_LENGTH);
        } else {
            copy_field(entry.key_text, LIST_KEY_SIZE, record.description, PRODUCT_TEXT_LENGTH);
            copy_field(entry.display_text, LIST_DISPLAY_SIZE, record.model_number, MODEL_NUMBER_LENGTH);
        }
        if (page == p.page) draw_slot(slot);
        if (db_next(db, 0) != 0) return walk_failed(db, DBSTAT_FIRST_NEXT_ERROR + 1);
    }
    if (db_close(db) != 0) {
        show_db_status(PRODUCT_STATUS_CLOSING);
        return -1;
    }
    clock_wait_ticks(PAGE_PAUSE_TICKS);
    return 0;
}

// Steps 2 to 4: the whole screen of the list at its first page.
int draw_picker_screen() {
    ModuleState& s = module_state;
    // A loading notice still up is taken down first, so that no later box
    // puts its saved area back over the list.
    close_progress_notice();
    hide_pointer();
    set_pointer_range(POINTER_RANGE_X_MIN, POINTER_RANGE_Y_MIN, POINTER_RANGE_X_MAX, POINTER_RANGE_Y_MAX);
    set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y);
    fill_work_area(BOX_WHITE, 1);
    draw_picker_title();
    s.field_code = FIELD_SELECT_LIST;
    reset_list_scroll();
    stop_list_at_last_page();
    picker_state.page = 1;
    list_marks_reset(picker_state.page_marks);
    picker_state.record_count = count_picker_records();
    if (load_picker_page() != 0) return -1;
    draw_prompt_bar(1, 100, 255);
    show_pointer();
    return 0;
}

// A new page of the same list: the columns wiped and the page walked.
int redraw_picker_page() {
    hide_pointer();
    clear_list_columns();
    const int result = load_picker_page();
    show_pointer();
    return result;
}

void close_balloons(HoverState& hover) {
    hover.row_balloon = close_list_row_balloon(hover.row_balloon);
    if (hover.switch_state != SWITCH_HOVER_NONE || hover.bar_state != 0) {
        show_mouse_help(BALLOON_CLOSE, module_state.balloon_x, module_state.balloon_y);
        hover.switch_state = SWITCH_HOVER_NONE;
        hover.bar_state = 0;
    }
}

// The row letter under (x, y), or 0.
char row_letter_at(int x, int y) {
    const int entry = list_entry_at(x, y);
    return entry < 0 ? 0 : static_cast<char>('a' + entry);
}

// The key of the key-icon row under (x, y), or 0.
int key_icon_at(int x, int y) {
    if (row_off() || y < KEY_ROW_Y0 || y > KEY_ROW_Y1) return 0;
    if (forecaster_module()) {
        for (const KeyZone& zone : LIST_KEY_ZONES)
            if (x >= zone.x0 && x <= zone.x1) return zone.code;
    } else {
        for (const KeyZone& zone : PICKER_KEY_ZONES)
            if (x >= zone.x0 && x <= zone.x1) return zone.code;
    }
    return 0;
}

void track_hover(int x, int y, HoverState& hover) {
    ModuleState& s = module_state;
    if (s.hover_help_switch != 1) return;
    hover.row_balloon = track_list_row_hover(list_entry_at(x, y), hover.row_balloon, ROW_BALLOON_LEFT, ROW_BALLOON_RIGHT);
    if (picker_state.record_count > PAGE_SIZE)
        hover.bar_state =
            track_scroll_bar_hover(x, y, hover.bar_state, BALLOON_BAR_UP, BALLOON_BAR_TRACK, BALLOON_BAR_DOWN);
    if (!row_off()) {
        const int previous = category_list() ? KEY_BALLOON_PREVIOUS_CATEGORY : KEY_BALLOON_PREVIOUS;
        const int next = category_list() ? KEY_BALLOON_NEXT_CATEGORY : KEY_BALLOON_NEXT;
        if (forecaster_module())
            hover.key_state =
                track_four_key_hover(x, y, hover.key_state, KEY_BALLOON_EXIT_FORECASTER, previous, next, KEY_BALLOON_HELP);
        else
            hover.key_state = track_five_key_hover(x, y, hover.key_state, KEY_BALLOON_EXIT, KEY_BALLOON_TRANSFER,
                                                   previous, next, KEY_BALLOON_HELP);
    }
    int balloon = 0;
    hover.switch_state = track_switch_icon_hover(x, y, hover.switch_state, &balloon);
}

// The balloons of the list shown now.
HoverState waiting_hover{0, 0, SWITCH_HOVER_NONE, 0};

void track_waiting_hover(int x, int y) { track_hover(x, y, waiting_hover); }
void close_waiting_balloons() { close_balloons(waiting_hover); }
int32_t picker_records() { return picker_state.record_count; }

// Keys and clicks come back as they are; the list acts on them itself.
const ListLoop PICKER_LOOP = {
    picker_records, track_waiting_hover, close_waiting_balloons, nullptr, nullptr, false, nullptr, nullptr, nullptr,
    nullptr,
};

// Waits for the next key or click; the balloons follow the pointer.
PickerInput wait_for_input() {
    const ListEvent event = wait_list_input(PICKER_LOOP);
    if (event.input == LIST_INPUT_PAGE) return PickerInput{INPUT_PAGE, 0, 0, 0};
    if (event.input == LIST_INPUT_CLICK) return PickerInput{INPUT_CLICK, 0, event.x, event.y};
    if (event.key == 0) return PickerInput{INPUT_EXTENDED, event.scan, 0, 0};
    return PickerInput{INPUT_CHARACTER, event.key, 0, 0};
}

void animate_row_key(int key) {
    if (!row_off()) animate_key_press(key);
}

// Esc: every slot blank, nothing picked.
int leave_picker() {
    ModuleState& s = module_state;
    clear_list_slots();
    s.last_key = 0;
    s.mode_word = MODE_LEAVE;
    return 0;
}

// The product record of the row picked, found by its model number.
int read_picked_product(int slot) {
    PickerState& p = picker_state;
    char key[MODEL_NUMBER_LENGTH];
    std::memset(key, 0, sizeof key);
    for (int i = 0; i < MODEL_NUMBER_LENGTH; i++) {
        const char c = module_state.list_slot_table[slot].display_text[i];
        if (c == '\0') break;
        key[i] = c;
    }
    Database* db = db_open(PRODUCT_FILE, "r", PRODUCT_FIELD_COUNT, PRODUCT_FIELDS);
    if (db == nullptr) {
        show_db_status(PRODUCT_STATUS_OPENING);
        return -1;
    }
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) return walk_failed(db, PRODUCT_STATUS_LOCKING);
    if (db_first(db, 0) != 0) return walk_failed(db, DBSTAT_FIRST_NEXT_ERROR);
    // Only the record of that very model number is taken: a search that
    // stops on the next key would hand over another product.
    if (db_find(db, 0, key) != 1) return walk_failed(db, DBSTAT_SEARCH_ERROR);
    ProductRecord record;
    std::memset(&record, 0, sizeof record);
    if (db_read_record(db, &record) != 0) return walk_failed(db, DBSTAT_SEARCH_ERROR);
    p.product = record;
    if (db_close(db) != 0) {
        show_db_status(PRODUCT_STATUS_CLOSING);
        return -1;
    }
    return 0;
}

// The words a pick leaves: the model number and description of a product,
// or the category's name.
void set_picked_texts(int slot) {
    PickerState& p = picker_state;
    if (category_list()) {
        std::memset(p.picked_model, 0, sizeof p.picked_model);
        copy_field(p.picked_text, sizeof p.picked_text, module_state.list_slot_table[slot].key_text,
                   PRODUCT_TEXT_LENGTH);
    } else {
        copy_field(p.picked_model, sizeof p.picked_model, p.product.model_number, MODEL_NUMBER_LENGTH);
        copy_field(p.picked_text, sizeof p.picked_text, p.product.description, PRODUCT_TEXT_LENGTH);
    }
}

struct PickResult {
    Outcome outcome;
    int value;  // the picker's result when the outcome is LEAVE
};

PickResult pick_row(char letter, int rows_filled) {
    ModuleState& s = module_state;
    PickerState& p = picker_state;
    const int slot = letter - 'a';
    const ListSlot& entry = s.list_slot_table[slot];
    const bool empty = category_list() ? entry.key_text[0] == '\0' : entry.display_text[0] == '\0';
    if (empty) {
        show_message(MSG_SELECT_PRODUCT);
        return {STAY, 0};
    }
    s.slot_index = slot;
    const bool marked = s.mode_word != MODE_PRINT;
    if (marked) {
        hide_pointer();
        highlight_list_entry(letter);
        show_pointer();
        clock_wait_ticks(PICK_PAUSE_TICKS);
    }
    if (!category_list() && read_picked_product(slot) != 0) return {LEAVE, -1};
    set_picked_texts(slot);

    if (s.module_id != MODULE_SALES_CALL_REPORT) {
        show_product_summary(0, 0, 0, 0);
        s.last_key = TAPBOX_KEY_F2;
        return {LEAVE, 0};
    }

    // The sales call report asks about each product. An answer it leaves
    // alone ("any other key") takes the product, so no answer of an
    // earlier pick may stand in for it.
    s.answer_word = 0;
    show_product_summary(rows_filled + p.picks, 0, 0, 0);
    hide_pointer();
    if (marked) unhighlight_picker_row(letter);
    draw_prompt_bar(1, 100, 255);
    show_pointer();
    switch (s.answer_word) {
        case PICK_ANSWER_WAIT_AGAIN: return {STAY, 0};
        case PICK_ANSWER_REDRAW: set_pointer_position(POINTER_PARK_X, POINTER_PARK_Y); return {REDRAW_LIST, 0};
        default: break;
    }
    take_product_hook(p.picks);
    p.picks++;
    if (s.answer_word == PICK_ANSWER_TAKE_AND_FINISH || rows_filled + p.picks > PICKER_MAX_ROWS)
        return {LEAVE, p.picks - 1};
    return {REDRAW_LIST, 0};
}

PickResult act_on_key(int key) {
    ModuleState& s = module_state;
    PickerState& p = picker_state;
    switch (key) {
        case TAPBOX_KEY_ESC:
            animate_row_key(TAPBOX_KEY_ESC);
            return {LEAVE, leave_picker()};
        case TAPBOX_KEY_F4:
        case TAPBOX_KEY_F6:
            if (!list_scroll_key(key, p.record_count)) return {STAY, 0};
            return {REDRAW_PAGE, 0};
        case TAPBOX_KEY_F10: {
            animate_row_key(TAPBOX_KEY_F10);
            // The list's own help screen; the caller's number comes back
            // after it.
            char kept[sizeof s.help_screen_number];
            std::memcpy(kept, s.help_screen_number, sizeof kept);
            std::memcpy(s.help_screen_number, picker_help_number(), 4);
            show_help_screens();
            std::memcpy(s.help_screen_number, kept, sizeof kept);
            // A help database that cannot be read leaves the screen.
            if (s.mode_word == MODE_LEAVE) return {LEAVE, leave_picker()};
            return {REDRAW_LIST, 0};
        }
        case TAPBOX_KEY_F2:
            if (caption_set() != CAPTION_SET_PICKER) return {STAY, 0};
            animate_row_key(TAPBOX_KEY_F2);
            return {LEAVE, p.picks - 1};
        default: return {STAY, 0};
    }
}

PickResult act_on_click(int x, int y, int rows_filled) {
    ModuleState& s = module_state;
    const bool on_switches = inside(x, y, 525, 45, 615, 73) || (row_off() && inside(x, y, 575, 305, 616, 334));
    if (on_switches) {
        const int was_off = row_off();
        const int state = s.hover_help_switch == 1 ? MOUSE_HELP_STATE_ON : MOUSE_HELP_STATE_OFF;
        click_switch_icons(x, y, state);
        // The row switched on again comes back with this list's captions.
        if (was_off && !row_off()) {
            hide_pointer();
            draw_key_icon_captions(caption_set());
            show_pointer();
        }
        return {STAY, 0};
    }
    const int key = key_icon_at(x, y);
    if (key != 0) return act_on_key(key);
    const char letter = row_letter_at(x, y);
    if (letter != 0) return pick_row(letter, rows_filled);
    return {STAY, 0};
}

PickResult act_on_input(const PickerInput& in, int rows_filled) {
    if (in.kind == INPUT_PAGE) return {REDRAW_PAGE, 0};
    if (in.kind == INPUT_CLICK) return act_on_click(in.x, in.y, rows_filled);
    if (in.kind == INPUT_EXTENDED) return act_on_key(in.code);
    int c = in.code;
    if (c >= 'A' && c <= 'P') c = c - 'A' + 'a';
    if (c >= 'a' && c <= 'p') return pick_row(static_cast<char>(c), rows_filled);
    if (c == KEY_ESC) return act_on_key(TAPBOX_KEY_ESC);
    show_message(MSG_ILLEGAL_INPUT);
    return {STAY, 0};
}

}  // namespace

int pick_product(int rows_filled) {
    ModuleState& s = module_state;
    PickerState& p = picker_state;
    p.picks = 0;
    p.category_list = category_list() ? 1 : 0;

    reset_mouse_driver();
    // Every list needs the products on file, the category list too.
    Database* probe = db_open(PRODUCT_FILE, "r", PRODUCT_FIELD_COUNT, PRODUCT_FIELDS);
    if (probe == nullptr) {
        if (engine_error == ENGINE_E_MISSING) {
            s.mode_word = MODE_NO_PRODUCTS;
            show_message(MSG_NO_PRODUCTS);
        } else {
            show_db_status(PRODUCT_STATUS_OPENING);
        }
        return -1;
    }
    if (db_close(probe) != 0) {
        show_db_status(PRODUCT_STATUS_CLOSING);
        return -1;
    }
    if (s.pointer_style != POINTER_STYLE_ARROW) set_pointer_shape(HAND_HOT_X, HAND_HOT_Y, HAND_POINTER);

    for (;;) {
        if (draw_picker_screen() != 0) return -1;
        waiting_hover = HoverState{0, 0, SWITCH_HOVER_NONE, 0};
        Outcome outcome = STAY;
        while (outcome != REDRAW_LIST) {
            const PickResult result = act_on_input(wait_for_input(), rows_filled);
            outcome = result.outcome;
            if (outcome == LEAVE) return result.value;
            if (outcome == REDRAW_PAGE && redraw_picker_page() != 0) return -1;
        }
    }
}

void draw_picker_title() {
    ModuleState& s = module_state;
    char title[96] = "";
    if (s.module_id == MODULE_SALES_FORECASTER) {
        std::strcat(title, s.mode_word == MODE_PRINT ? " Print " : " Sales ");
        std::strcat(title, "Forecast ");
    } else if (s.module_id == MODULE_SALES_CALL_REPORT) {
        std::strcat(title, " Sales Call Report ");
    }
    std::strcat(title, "Select Product ");
    if (category_list()) std::strcat(title, "Category ");
    std::strcat(title, "Menu ");

    const GfxState saved = gfx_state();
    gfx_set_page(0);
    text_set_font(&s.fonts[FONT_HLV16]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(1);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    const int width = text_width(title);
    draw_button_frame(315, 50, width);
    text_set_font(&s.fonts[FONT_HLV16]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(1);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(14, TEXT_NO_BACKGROUND);
    text_draw(320 - width / 2, 50, title);
    s.text_width = width;
    gfx_state_edit() = saved;

    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_ICON_X, ICON_ROW_Y);
    draw_key_icon_captions(caption_set());
    if (row_off()) {
        draw_help_icon(ICON_NORMAL, SWITCH_ICON_X, ICON_ROW_Y);
        draw_key_cap_icon(KEY_CAP_ON, ON_KEY_X, ICON_BAND_Y);
    } else {
        draw_key_cap_icon(KEY_CAP_OFF, SWITCH_ICON_X, ICON_ROW_Y);
    }
}

int count_picker_records() {
    Database* db = open_list_database();
    if (db == nullptr) return 0;
    if (db_lock(db, DB_LOCK_READ_WAIT) != 0) {
        db_close(db);
        return 0;
    }
    int32_t count = db_record_count(db);
    if (count < 0) count = 0;
    draw_records_found(count, 320, 80);
    db_close(db);
    return static_cast<int>(count);
}

void unhighlight_picker_row(char letter) {
    if (letter < 'a' || letter > 'p') return;
    const int slot = letter - 'a';
    const int x = slot_x(slot);
    const GfxState saved = gfx_state();
    gfx_copy_rect(1, x, 0, x + STRIP_WIDTH, STRIP_HEIGHT, 0, x, slot_y(slot));
    gfx_state_edit() = saved;
}

void draw_wide_title_tab(int x, int y) {
    const GfxState saved = gfx_state();
    gfx_set_page(0);
    gfx_set_fill_solid();
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_fill_rect(x + 118, y + 2, x + 322, y + 10, BOX_WHITE);
    gfx_line(x + 118, y + 2, x + 118, y + 10, BOX_RED);
    gfx_line(x + 322, y + 2, x + 322, y + 10, BOX_RED);
    gfx_state_edit() = saved;
}
