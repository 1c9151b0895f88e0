// The contact transfer: the screen that shows the six contacts of the
// report's customer (CUSTOMER.TDB, read only) and lets the user mark up to
// four of them, the hand-over of the marked contacts through list slots 12
// to 15, and the form's side that copies them into the participant rows
// from the current one on.
#include <cctype>
#include <cstring>

#include "call_report_balloons.h"
#include "call_report_form.h"
#include "call_report_state.h"
#include "call_transfer.h"
#include "clock.h"
#include "colours.h"
#include "database.h"
#include "dialog_frames.h"
#include "field_editor.h"
#include "graphics.h"
#include "help_viewer.h"
#include "icon_row.h"
#include "icons.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "mouse.h"
#include "mouse_help.h"
#include "parameters.h"
#include "progress.h"
#include "screensave.h"
#include "status_boxes.h"
#include "tapbox_row.h"
#include "text.h"
#include "trace.h"

namespace {

constexpr int MODE_TRANSFER_SCREEN = 20;
constexpr int FIELD_CONTACT_TRANSFER = 231;
constexpr int LAYOUT_CONTACTS = 19;
constexpr int MARK_COLOUR = 13;
constexpr int CAPTION_Y = 291;
constexpr int NAME_X = 153;
constexpr int NAME_Y = 80;
constexpr int CUSTOMER_MAX_CHARS = 70;
constexpr int BOX_WIDTH = 160;
constexpr int BOX_HEIGHT = 14;
constexpr int TEXT_PIXELS = 157;
constexpr int COLUMN_STEP = 300;
constexpr int LABEL_X = 27;
constexpr int BOX_LEFT_X = 150;
constexpr int MOUSE_HELP_X = 585;
constexpr int BALLOON_KEYS_Y = 240;
constexpr int BALLOON_BOX_X = 245, BALLOON_BOX_Y = 145;
constexpr int DB_CUSTOMER = 1;  // the customer database's number in the status codes
// The y of each contact band's first box (contacts 1/2, 3/4, 5/6); the
// title's and the phone number's boxes follow 20 and 40 pixels below.
constexpr int BAND_Y[3] = {105, 168, 231};
constexpr uint8_t CHECKERBOARD[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// The big keys of the row: code, cap x, balloon code and x.
struct ContactKey {
    int code;
    int x;
    int balloon;
    int balloon_x;
};
constexpr ContactKey KEYS[] = {
    {KEY_ESC, 255, 3330, 200},
    {SCAN_F2, 381, 3015, 326},
    {SCAN_F10, 507, 5, 450},
};

ModuleState& state() { return module_state; }
CallTransferState& transfer() { return call_transfer_state; }

// Contact n (0..5): its column's x offset and its band's first y.
int contact_dx(int n) { return n % 2 == 0 ? 0 : COLUMN_STEP; }
int contact_y(int n) { return BAND_Y[n / 2]; }

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// An entry of a contact table as a text of at most its 26 bytes.
void entry_text(const char* entry, char* out) {
    int n = 0;
    while (n < CUSTOMER_CONTACT_SIZE && entry[n] != '\0') {
        out[n] = entry[n];
        n++;
    }
    out[n] = '\0';
}

bool contact_named(int n) { return transfer().customer_record_image.contact_names[n][0] != '\0'; }
bool contact_marked(int n) { return transfer().contact_marks[n] == '1'; }

int marks_count() {
    int count = 0;
    for (int n = 0; n < CUSTOMER_CONTACTS; n++) count += contact_marked(n) ? 1 : 0;
    return count;
}

void use_body_font(int colour) {
    text_set_font(&state().fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

void draw_raised_label(int x, int y, const char* text) {
    use_body_font(LINE_COLOUR);
    text_draw(x, y, text);
    text_set_colour(WHITE, TEXT_NO_BACKGROUND);
    text_draw(x + 1, y, text);
}

void draw_box(int x, int y) {
    gfx_fill_rect(x, y, x + BOX_WIDTH, y + BOX_HEIGHT, WHITE);
    gfx_rect(x, y, x + BOX_WIDTH, y + BOX_HEIGHT, LINE_COLOUR);
}

// A text cut to what fits in a box, as the form cuts its fields.
void draw_box_text(int x, int y, const char* text) {
    if (text[0] == '\0') return;
    char shown[CUSTOMER_CONTACT_SIZE + 1];
    std::strcpy(shown, text);
    use_body_font(LINE_COLOUR);
    shown[shown_length(shown, TEXT_PIXELS)] = '\0';
    text_draw(x, y, shown);
}

void draw_title() {
    ModuleState& s = state();
    const char* title = " Sales Call Report Transfer Customer Information ";
    text_set_font(&s.fonts[FONT_HLV16]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    draw_button_frame(315, 50, text_width(title));
    text_set_font(&s.fonts[FONT_HLV16]);
    draw_text_centred(320, 50, title, TITLE_COLOUR);
}

void draw_labels_and_boxes() {
    draw_raised_label(LABEL_X, NAME_Y, "Customer Name:");
    for (int n = 0; n < CUSTOMER_CONTACTS; n++) {
        const int dx = contact_dx(n), y = contact_y(n);
        char label[16] = "Contact ";
        label[8] = static_cast<char>('1' + n);
        label[9] = ':';
        label[10] = '\0';
        draw_raised_label(LABEL_X + dx, y, label);
        draw_raised_label(LABEL_X + dx, y + 20, "Title:");
        draw_raised_label(LABEL_X + dx, y + 40, "Phone Number:");
        for (int k = 0; k < 3; k++) draw_box(BOX_LEFT_X + dx, y + 20 * k);
    }
}

// The customer name from list slot 0 (up to DEL, at most 70 characters)
// drawn and made the key of the record image.
void take_customer_name() {
    ModuleState& s = state();
    CustomerRecord& r = transfer().customer_record_image;
    std::memset(&r, 0, sizeof r);
    const char* key = s.list_slot_table[0].key_text;
    char name[CUSTOMER_MAX_CHARS + 1];
    int n = 0;
    while (n < CUSTOMER_MAX_CHARS && n < LIST_KEY_SIZE && key[n] != '\0' && key[n] != '\x7f') {
        name[n] = key[n];
        n++;
    }
    name[n] = '\0';
    use_body_font(LINE_COLOUR);
    if (n > 0) text_draw(NAME_X, NAME_Y, name);
    // A name longer than the key holds is no customer's: it is not cut
    // down to another customer's name, and no contacts are offered.
    if (n < CUSTOMER_NAME_SIZE) std::memcpy(r.name, name, static_cast<size_t>(n));
}

// The customer's record into the image. False after a status box. When no
// record has the exact name the contacts stay empty: the screen never
// offers another customer's contacts.
bool read_customer() {
    CustomerRecord& r = transfer().customer_record_image;
    if (r.name[0] == '\0') return true;
    Database* db = db_open(CUSTOMER_FILE, "r", CUSTOMER_FIELD_COUNT, CUSTOMER_FIELDS);
    if (db == nullptr) {
        show_db_status(DBSTAT_OPENING + DB_CUSTOMER);
        return false;
    }
    if (lock_with_retry(db, DB_LOCK_READ_WAIT) != 0) {
        show_db_status(DBSTAT_LOCKING + DB_CUSTOMER);
        db_close(db);
        return false;
    }
    char key[CUSTOMER_NAME_SIZE] = {};
    std::memcpy(key, r.name, sizeof key);
    const int found = db_find(db, 0, key);
    if (found < 0) {
        show_db_status(DBSTAT_SEARCH_ERROR);
        db_close(db);
        return false;
    }
    if (found == 1) {
        CustomerRecord read{};
        if (db_read_record(db, &read) != 0) {
            show_db_status(DBSTAT_SEARCH_ERROR);
            db_close(db);
            return false;
        }
        std::memcpy(r.contact_names, read.contact_names, sizeof r.contact_names);
        std::memcpy(r.contact_titles, read.contact_titles, sizeof r.contact_titles);
        std::memcpy(r.contact_phones, read.contact_phones, sizeof r.contact_phones);
    }
    trace_event("contact transfer customer %s %s", r.name, found == 1 ? "found" : "not on file");
    if (db_close(db) != 0) {
        show_db_status(DBSTAT_CLOSING + DB_CUSTOMER);
        return false;
    }
    return true;
}

void draw_contact_name(int n) {
    char text[CUSTOMER_CONTACT_SIZE + 1];
    entry_text(transfer().customer_record_image.contact_names[n], text);
    draw_box_text(NAME_X + contact_dx(n), contact_y(n), text);
}

void draw_contacts() {
    const CustomerRecord& r = transfer().customer_record_image;
    char text[CUSTOMER_CONTACT_SIZE + 1];
    for (int n = 0; n < CUSTOMER_CONTACTS; n++) {
        draw_contact_name(n);
        entry_text(r.contact_titles[n], text);
        draw_box_text(NAME_X + contact_dx(n), contact_y(n) + 20, text);
        entry_text(r.contact_phones[n], text);
        draw_box_text(NAME_X + contact_dx(n), contact_y(n) + 40, text);
    }
}

void draw_key_row() {
    ModuleState& s = state();
    s.key_icon_layout = LAYOUT_CONTACTS;
    if (s.key_icon_switch == KEY_ICONS_OFF) {
        // The instruction bar stands where the key row would be.
        draw_prompt_bar(5, 100, 300);
        return;
    }
    use_title_font();
    static const char* const CAPTIONS[] = {"Exit", "Transfer", "Help"};
    static const int CAPTION_X[] = {274, 400, 526};
    for (int i = 0; i < 3; i++) draw_text_centred(CAPTION_X[i], CAPTION_Y, CAPTIONS[i], LINE_COLOUR);
    tapbox_state.key_range_first = 0;
    tapbox_state.key_range_last = 2;
    tapbox_state.small_key_first = 0;
    tapbox_state.small_key_last = 5;
    draw_key_icon_row(1, 3);
}

void draw_screen() {
    ModuleState& s = state();
    hide_pointer();
    fill_work_area(WORK_GREY, 1);
    draw_title();
    s.field_code = FIELD_CONTACT_TRANSFER;
    draw_mouse_help_icon(s.hover_help_switch == 1 ? ICON_ON : ICON_OFF, MOUSE_HELP_X, ICON_ROW_Y);
    draw_labels_and_boxes();
    take_customer_name();
    show_pointer();
}

// A contact's name box: checkerboard inside its border when marked, white
// with the name again when not.
void draw_mark(int n, bool marked) {
    const int x = BOX_LEFT_X + contact_dx(n), y = contact_y(n);
    hide_pointer();
    if (marked) {
        gfx_set_fill_mask(CHECKERBOARD);
        gfx_fill_rect(x + 1, y + 1, x + BOX_WIDTH - 1, y + BOX_HEIGHT - 1, MARK_COLOUR);
        gfx_set_fill_solid();
    } else {
        gfx_fill_rect(x + 1, y + 1, x + BOX_WIDTH - 1, y + BOX_HEIGHT - 1, WHITE);
        draw_contact_name(n);
    }
    show_pointer();
}

// Marks contact n (0..5), or with unmark takes its mark away. A contact
// without a name is never marked; a fifth mark is refused, but a mark can
// always be taken back.
void set_mark(int n, bool mark) {
    CallTransferState& t = transfer();
    if (mark == contact_marked(n)) return;
    if (mark && (!contact_named(n) || marks_count() >= CONTACT_MARKS_MAX)) return;
    t.contact_marks[n] = mark ? '1' : '0';
    trace_event("contact transfer %s %d", mark ? "mark" : "unmark", n + 1);
    draw_mark(n, mark);
}

void animate(int key) {
    if (state().key_icon_switch == KEY_ICONS_OFF) return;
    hide_pointer();
    animate_key_press(key);
    show_pointer();
}

// The contact (0..5) whose name box holds (x, y), or -1.
int name_box_at(int x, int y) {
    for (int n = 0; n < CUSTOMER_CONTACTS; n++) {
        const int bx = BOX_LEFT_X + contact_dx(n), by = contact_y(n);
        if (inside(x, y, bx, by, bx + BOX_WIDTH, by + BOX_HEIGHT)) return n;
    }
    return -1;
}

// The small number key (0..5) whose place holds (x, y), or -1.
int number_key_at(int x, int y) {
    if (state().key_icon_switch == KEY_ICONS_OFF) return -1;
    for (int n = 0; n < CUSTOMER_CONTACTS; n++) {
        int kx = 0, ky = 0;
        if (small_key_position(SMALL_KEYS_DIGITS, n, &kx, &ky) && inside(x, y, kx - 5, ky - 3, kx + 20, ky + 11))
            return n;
    }
    return -1;
}

// The big key (index into KEYS) under (x, y) on the row, or -1.
int big_key_at(int x, int y, int y0, int y1) {
    if (state().key_icon_switch == KEY_ICONS_OFF || y < y0 || y > y1) return -1;
    for (int i = 0; i < 3; i++)
        if (x >= KEYS[i].x - 2 && x <= KEYS[i].x + 42) return i;
    return -1;
}

// --- Balloons ---------------------------------------------------------------

void close_balloon() {
    CallTransferState& t = transfer();
    if (t.balloon_code == 0) return;
    show_mouse_help(BALLOON_CLOSE, t.balloon_x, t.balloon_y);
    t.balloon_code = 0;
}

void open_balloon(int code, int x, int y) {
    close_balloon();
    if (code > 200 && code <= 200 + CUSTOMER_CONTACTS) {
        show_mouse_help(BALLOON_FRAME_ONLY, x, y);
        contact_row_mouse_help(code, x, y);
    } else {
        show_mouse_help(code, x, y);
    }
    CallTransferState& t = transfer();
    t.balloon_code = code;
    t.balloon_x = x;
    t.balloon_y = y;
}

// The balloon of what lies under the pointer, when mouse help is on: a
// key of the row, a contact's small number key or its name box (only a
// contact with a name). A balloon closes as soon as the pointer leaves
// what opened it.
void track_hover(int x, int y) {
    if (state().hover_help_switch != 1) {
        close_balloon();
        return;
    }
    int code = 0, bx = 0, by = 0;
    const int key = big_key_at(x, y, 293, 324);
    const int number = number_key_at(x, y);
    const int box = name_box_at(x, y);
    if (key >= 0) {
        code = KEYS[key].balloon;
        bx = KEYS[key].balloon_x;
        by = BALLOON_KEYS_Y;
    } else if (number >= 0 && contact_named(number)) {
        code = 201 + number;
        bx = 26 * (number + 1) - 4;
        by = BALLOON_KEYS_Y;
    } else if (box >= 0 && contact_named(box)) {
        code = 201 + box;
        bx = BALLOON_BOX_X;
        by = BALLOON_BOX_Y;
    }
    const CallTransferState& t = transfer();
    if (t.balloon_code != 0 && (code != t.balloon_code || bx != t.balloon_x || by != t.balloon_y)) close_balloon();
    if (code != 0 && t.balloon_code == 0) open_balloon(code, bx, by);
}

// --- The loop -----------------------------------------------------------------

enum ContactInput { INPUT_NONE, INPUT_ESC, INPUT_F2, INPUT_F10, INPUT_TOGGLE, INPUT_MARK, INPUT_UNMARK, INPUT_OTHER };

struct Input {
    ContactInput kind;
    int contact;  // 0..5 for the marks
};

Input key_input(int key) {
    if (key == 0) {
        const int scan = read_key();
        if (scan == SCAN_F2) return {INPUT_F2, 0};
        if (scan == SCAN_F10) return {INPUT_F10, 0};
        return {INPUT_NONE, 0};  // other function and cursor keys are ignored
    }
    if (key == KEY_ESC) return {INPUT_ESC, 0};
    if (key >= '1' && key <= '6') return {INPUT_TOGGLE, key - '1'};
    return {INPUT_OTHER, 0};
}

Input wait_for_input() {
    show_pointer();
    for (;;) {
        if (key_available()) {
            close_balloon();
            return key_input(read_key());
        }
        track_hover(pointer_x(), pointer_y());
        const int lx = pointer_release_x(0);
        if (state().release_count > 0) {
            const int ly = pointer_release_y(0);
            close_balloon();
            const int key = big_key_at(lx, ly, 300, 334);
            if (key == 0) return {INPUT_ESC, 0};
            if (key == 1) return {INPUT_F2, 0};
            if (key == 2) return {INPUT_F10, 0};
            const int number = number_key_at(lx, ly);
            if (number >= 0) return {INPUT_TOGGLE, number};
            const int box = name_box_at(lx, ly);
            if (box >= 0) return {INPUT_MARK, box};
            continue;
        }
        const int rx = pointer_release_x(1);
        if (state().release_count > 0) {
            const int ry = pointer_release_y(1);
            close_balloon();
            const int box = name_box_at(rx, ry);
            if (box >= 0) return {INPUT_UNMARK, box};
        }
    }
}

void clear_contact_slots() {
    for (int i = 0; i < CONTACT_PLACES; i++) {
        ListSlot& slot = state().list_slot_table[CONTACT_SLOT_FIRST + i];
        std::memset(&slot, 0, sizeof slot);
    }
}

}  // namespace

void hand_over_contacts() {
    ModuleState& s = state();
    CallTransferState& t = transfer();
    clear_contact_slots();
    int slot = CONTACT_SLOT_FIRST + (t.first_contact_row < 0 ? 0 : t.first_contact_row);
    for (int n = 0; n < CUSTOMER_CONTACTS && slot < CONTACT_SLOT_FIRST + CONTACT_PLACES; n++) {
        if (!contact_marked(n)) continue;
        ListSlot& entry = s.list_slot_table[slot++];
        entry_text(t.customer_record_image.contact_names[n], entry.key_text);
        entry_text(t.customer_record_image.contact_titles[n], entry.display_text);
    }
}

void transfer_contacts() {
    ModuleState& s = state();
    CallTransferState& t = transfer();
    const int kept_first = t.first_contact_row;
    const int kept_module = s.module_id;
    const int kept_code = s.field_code;
    const int kept_mode = s.mode_word;
    std::memset(t.contact_marks, '0', sizeof t.contact_marks);
    // Whatever way the screen ends, no contact of an earlier transfer is
    // left in the slots for the form to take.
    clear_contact_slots();
    t.balloon_code = 0;
    set_up_screen_mouse(POINTER_PARK_X, POINTER_PARK_Y);
    s.mode_word = MODE_TRANSFER_SCREEN;
    draw_screen();
    const auto leave = [&]() {
        s.mode_word = kept_mode;
        s.field_code = kept_code;
        s.module_id = kept_module;
        t.first_contact_row = kept_first;
    };
    if (!read_customer()) {
        leave();
        return;
    }
    hide_pointer();
    draw_contacts();
    draw_key_row();
    show_pointer();
    beep_twice();
    for (;;) {
        const Input in = wait_for_input();
        switch (in.kind) {
            case INPUT_ESC:
                animate(KEY_ESC);
                leave();
                s.back_out_flag = 99;
                return;
            case INPUT_F2:
                animate(SCAN_F2);
                t.first_contact_row = kept_first;
                hand_over_contacts();
                leave();
                return;
            case INPUT_F10:
                animate(SCAN_F10);
                std::memcpy(s.help_screen_number, "082", 4);
                show_help_screens();
                if (s.mode_word == MODE_LEAVE) {  // the help database cannot be read
                    leave();
                    s.back_out_flag = 99;
                    return;
                }
                s.field_code = FIELD_CONTACT_TRANSFER;
                break;
            case INPUT_TOGGLE:
                animate('1' + in.contact);
                set_mark(in.contact, !contact_marked(in.contact));
                break;
            case INPUT_MARK: set_mark(in.contact, true); break;
            case INPUT_UNMARK: set_mark(in.contact, false); break;
            case INPUT_OTHER: show_message(MSG_ILLEGAL_INPUT); break;
            case INPUT_NONE: break;
        }
    }
}

void run_contact_transfer() {
    ModuleState& s = state();
    CallTransferState& t = transfer();
    CallReportFormState& f = call_report_form_state;
    SalesCallReportRecord& r = call_report_state.call_report_image;
    const int kept_mode = s.mode_word;
    const int kept_code = s.field_code;
    const int kept_module = s.module_id;
    const int kept_layout = s.key_icon_layout;
    const TapboxRowState kept_row = tapbox_state;
    std::memset(s.list_slot_table[0].key_text, 0, LIST_KEY_SIZE);
    std::memcpy(s.list_slot_table[0].key_text, r.key, LIST_KEY_SIZE - 1);
    s.slot_index = 0;
    t.first_contact_row = f.form_row >= 1 && f.form_row <= 2 * CONTACT_PLACES ? (f.form_row - 1) / 2 : 0;
    s.back_out_flag = 0;

    const bool saved = save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_CAN_SAVE) == 1 &&
                       save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_SAVE) == 0;
    if (!saved) {
        show_db_status(DBSTAT_NO_MEMORY);
    } else {
        transfer_contacts();
        save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_RESTORE);
    }
    save_screen_slot(UTILITY_DIALER, SAVE_SCREEN_RELEASE);

    if (saved && s.back_out_flag != 99) {
        int copied = 0;
        for (int i = t.first_contact_row; i < CONTACT_PLACES; i++) {
            const ListSlot& slot = s.list_slot_table[CONTACT_SLOT_FIRST + i];
            if (slot.key_text[0] == '\0') break;
            std::memset(r.participant_names[i], 0, CALL_ENTRY_SIZE);
            std::memset(r.participant_titles[i], 0, CALL_ENTRY_SIZE);
            std::strncpy(r.participant_names[i], slot.key_text, CALL_ENTRY_SIZE - 1);
            std::strncpy(r.participant_titles[i], slot.display_text, CALL_ENTRY_SIZE - 1);
            copied++;
        }
        trace_event("contact transfer copied %d from participant %d", copied, t.first_contact_row + 1);
        if (call_report_state.launch_kind == LAUNCH_KIND_NEW) {
            f.form_row += 2 * copied;
            if (f.form_row > MEETING_PAGE_ROWS) f.form_row = MEETING_PAGE_ROWS;
        }
    }
    clear_contact_slots();

    s.mode_word = kept_mode;
    s.field_code = kept_code;
    s.module_id = kept_module;
    s.key_icon_layout = kept_layout;
    tapbox_state = kept_row;
    draw_call_transfer_icons();
    for (int row = 1; row <= MEETING_PAGE_ROWS; row++) show_meeting_texts(11 + row);
    s.back_out_flag = 0;
    s.entry_mode = 0;
    s.transfer_state = 0;
    s.module_id = MODULE_SALES_CALL_REPORT;
    s.field_box_mode = FIELD_BOX_F6_ENDS;
}
