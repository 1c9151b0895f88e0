// The two-button question and the questions and notices built on it.
//
// Keys come as the PC gives them: a character, or 0 and then the scan code
// of an extended key. A question keeps the two apart, so that Del (scan
// code 83, 'S'), Down (80, 'P'), Ins (82, 'R') or F10 (68, 'D') never
// answer as the letter their scan code equals.
#include "question_dialogs.h"

#include <cstdio>
#include <cstring>

#include "clock.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "keyboard.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "overlay.h"
#include "text.h"

namespace {


// The letter-pair kinds: the two letters they answer to.
struct LetterPair {
    int kind;
    char first, second;
};
constexpr LetterPair LETTER_PAIRS[] = {
    {ASK_PAPER, 'R', 'D'},
    {ASK_YES_NO, 'Y', 'N'},
    {ASK_SAVE_EXIT, 'S', 'E'},
    {ASK_SAVE_PRINT, 'S', 'P'},
};

// Button labels of a kind (nullptr: no first button).
struct ButtonLabels {
    int kind;
    const char* first;
    const char* second;
};
constexpr ButtonLabels BUTTON_LABELS[] = {
    {ASK_PAPER, "Regular", "Daytimer"},
    {ASK_YES_NO, "Yes", "No"},
    {ASK_SAVE_EXIT, "Save", "Exit"},
    {ASK_SAVE_PRINT, "Save", "Print"},
    {ASK_EDIT_OTHER, "Edit", "Other Key"},
    {ASK_TRY_AGAIN, "Try Again", "Other Key"},
    {ASK_BAD_FILE_NAME, "Try Again", "Other Key"},
    {ASK_IMPORT_MORE, "More", "Other Key"},
    {ASK_EXIT_OTHER, "Exit", "Other Key"},
    {ASK_ANY_KEY, nullptr, "Any Key"},
    {ASK_ANY_KEY_IMPORT, nullptr, "Any Key"},
};

// Hint lines: up to five pieces (opening words, first key, joining words,
// second key, closing words); the keys are red, with the quotes around
// them (Type "Y" or "N").
struct HintLine {
    int kind;
    const char* pieces[5];
};
constexpr HintLine HINT_LINES[] = {
    {ASK_PAPER, {"Type ", "\"R\"", " or ", "\"D\"", nullptr}},
    {ASK_YES_NO, {"Type ", "\"Y\"", " or ", "\"N\"", nullptr}},
    {ASK_SAVE_EXIT, {"Type ", "\"S\"", " or ", "\"E\"", nullptr}},
    {ASK_SAVE_PRINT, {"Type ", "\"S\"", " or ", "\"P\"", nullptr}},
    {ASK_EDIT_OTHER, {"Type ", "\"E\"", " or ", "\"Any Other Key\"", nullptr}},
    {ASK_TRY_AGAIN, {"Type ", "\"T\"", " to Try Again or ", "\"Any Other Key\"", " to Exit"}},
    {ASK_BAD_FILE_NAME, {"Type ", "\"T\"", " to Try Again or ", "\"Any Other Key\"", " to Exit"}},
    {ASK_IMPORT_MORE, {"Type ", "\"M\"", " to Import More or ", "\"Any Other Key\"", " to Exit"}},
    {ASK_ANY_KEY, {"Type ", "\"Any Key\"", " to Continue", nullptr, nullptr}},
    {ASK_ANY_KEY_IMPORT, {"Type ", "\"Any Key\"", " to Continue", nullptr, nullptr}},
};

// The first-button key of the any-key kinds.
struct FirstKey {
    int kind;
    char key;
};
constexpr FirstKey FIRST_KEYS[] = {
    {ASK_EDIT_OTHER, 'E'},
    {ASK_TRY_AGAIN, 'T'},
    {ASK_BAD_FILE_NAME, 'T'},
    {ASK_IMPORT_MORE, 'M'},
};

const LetterPair* letter_pair(int kind) {
    for (const LetterPair& p : LETTER_PAIRS)
        if (p.kind == kind) return &p;
    return nullptr;
}

const ButtonLabels* button_labels(int kind) {
    for (const ButtonLabels& b : BUTTON_LABELS)
        if (b.kind == kind) return &b;
    return nullptr;
}

bool is_import_kind(int kind) { return kind >= 600 && kind <= 699; }
bool is_any_key_kind(int kind) { return kind >= ASK_ANY_KEY; }

// The button rectangles at the origin (bx, v): index 0 first, 1 second.
struct ButtonPlace {
    int x0, y0, x1, y1, label_x;
};
ButtonPlace button_place(int kind, int which, int bx, int v) {
    const int out = kind == ASK_EXIT_OTHER ? 37 : 0;
    ButtonPlace p{};
    p.y0 = v + 37;
    p.y1 = v + 57;
    if (which == 0) {
        p.x0 = bx + 30 - out;
        p.x1 = bx + 100 - out;
        p.label_x = bx + 66 - out;
    } else {
        p.x0 = bx + 130 + out;
        p.x1 = bx + 200 + out;
        p.label_x = bx + 166 + out;
    }
    return p;
}

void draw_one_button(const ButtonPlace& place, const char* label, bool pressed) {
    const int s = pressed ? 2 : 0;  // pressed: 2 pixels left and 2 down
    const int x0 = place.x0 - s, y0 = place.y0 + s, x1 = place.x1 - s, y1 = place.y1 + s;
    gfx_rect(x0, y0, x1, y1, pressed ? BOX_WHITE : BOX_LINE_COLOUR);
    gfx_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, pressed ? BOX_LINE_COLOUR : BOX_HIGHLIGHT_COLOUR);
    gfx_rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, pressed ? BOX_WHITE : BOX_LINE_COLOUR);
    gfx_fill_rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, pressed ? BOX_LINE_COLOUR : BOX_GREY);
    if (label == nullptr) return;
    use_title_font();
    const int y = place.y0 + 7 + s;
    draw_text_centred(place.label_x - s, y, label, pressed ? BOX_HIGHLIGHT_COLOUR : BOX_LINE_COLOUR);
    draw_text_centred(place.label_x - s + 1, y, label, BOX_WHITE);
}

// Wipes a button's place (with the room a pressed button takes) white.
void wipe_button(const ButtonPlace& place) {
    gfx_fill_rect(place.x0 - 2, place.y0, place.x1, place.y1 + 2, BOX_WHITE);
}

// One key of a question: the character (folded to upper case), or for an
// extended key its scan code with `extended` set.
struct QuestionKey {
    int code;
    bool extended;
};

QuestionKey read_question_key() {
    QuestionKey key{read_key(), false};
    if (key.code == 0) {
        key.code = read_key();
        key.extended = true;
    } else if (key.code >= 'a' && key.code <= 'z') {
        key.code -= 'a' - 'A';
    }
    return key;
}

bool inside(const ButtonPlace& p, int x, int y) { return x >= p.x0 && x <= p.x1 && y >= p.y0 && y <= p.y1; }

// The pressed-then-raised animation of a chosen button, 3 ticks each.
void animate_button(int kind, int which, int bx, int v) {
    draw_choice_buttons(kind + (which == 0 ? 1 : 3), bx, v);
    clock_wait_ticks(3);
    draw_choice_buttons(kind + (which == 0 ? 2 : 4), bx, v);
    clock_wait_ticks(3);
}

// The Tapbox row's key in last_key, pressed then raised (the program's
// row, through its hook).
void animate_tapbox_key() { question_tapbox_key_hook(); }

// What a key answers in a kind: 0 ignored, else 1 + the button (1 first,
// 2 second), or a direct result in `direct`.
enum KeyOutcome { KEY_IGNORED, KEY_FIRST, KEY_SECOND, KEY_DIRECT };

KeyOutcome key_outcome(int kind, const QuestionKey& key, int& direct) {
    if (const LetterPair* pair = letter_pair(kind)) {
        if (key.extended) return KEY_IGNORED;
        if (key.code == pair->first) return KEY_FIRST;
        if (key.code == pair->second) return KEY_SECOND;
        return KEY_IGNORED;
    }
    if (kind == ASK_EXIT_OTHER) {
        if (key.code == SCAN_F2) {  // F2 (scan code 60) or the '<' key itself
            direct = CHOICE_F2;
            return KEY_DIRECT;
        }
        if (!key.extended && key.code == KEY_ESC) return KEY_FIRST;
        return KEY_SECOND;
    }
    if (!key.extended && key.code == KEY_ESC) {
        direct = CHOICE_ESC;
        return KEY_DIRECT;
    }
    if (!key.extended)
        for (const FirstKey& f : FIRST_KEYS)
            if (f.kind == kind && key.code == f.key) return KEY_FIRST;
    return KEY_SECOND;
}

// What a left click at (x, y) hits in a box: a button (0 first, 1
// second), or in the Exit question one of the Tapbox row's keys; -1
// nothing.
constexpr int CLICK_FIRST = 0;
constexpr int CLICK_SECOND = 1;
constexpr int CLICK_TAPBOX_ESC = 2;
constexpr int CLICK_TAPBOX_F2 = 3;

int box_click(int kind, const ButtonLabels* labels, const ButtonPlace& first, const ButtonPlace& second, int x,
              int y) {
    // The any-key kinds draw no first button: a click where it would
    // stand hits nothing.
    if (labels->first != nullptr && inside(first, x, y)) return CLICK_FIRST;
    if (inside(second, x, y)) return CLICK_SECOND;
    if (kind == ASK_EXIT_OTHER && module_state.key_icon_switch != KEY_ICONS_OFF && y >= 300 && y <= 331) {
        if (x >= 78 && x <= 122) return CLICK_TAPBOX_ESC;
        if (x >= 188 && x <= 232) return CLICK_TAPBOX_F2;
    }
    return -1;
}

// Waits (each poll sleeps) until the left button is up, then forgets the
// presses and releases counted meanwhile.
void wait_for_left_release() {
    for (;;) {
        int buttons = 0, x = 0, y = 0;
        mouse_status(buttons, x, y);
        if ((buttons & MOUSE_LEFT_BIT) == 0) break;
    }
    mouse_clear_counts();
}

// The result of a chosen button.
int button_result(int kind, int which) {
    if (which == 0) return kind == ASK_EXIT_OTHER ? CHOICE_ESC : CHOICE_FIRST;
    return CHOICE_SECOND;
}

// Replace question: the hour of a calendar row 0..15 (5 AM .. 8 PM).
int calendar_row_hour(int row) {
    if (row <= 7) return row + 5;  // 5 .. 12
    return row - 7;                // 1 .. 8
}

}  // namespace

void draw_choice_buttons(int phase_kind, int x, int y) {
    const int phase = phase_kind % 10;
    const int kind = phase_kind - phase;
    const ButtonLabels* labels = button_labels(kind);
    if (labels == nullptr || phase > 4) return;
    const ButtonPlace first = button_place(kind, 0, x, y);
    const ButtonPlace second = button_place(kind, 1, x, y);
    if (phase == 0) {
        if (labels->first != nullptr) draw_one_button(first, labels->first, false);
        draw_one_button(second, labels->second, false);
        return;
    }
    const bool is_first = phase <= 2;
    if (is_first && labels->first == nullptr) return;
    const ButtonPlace& place = is_first ? first : second;
    wipe_button(place);
    draw_one_button(place, is_first ? labels->first : labels->second, phase == 1 || phase == 3);
}

void draw_choice_hint(int kind, int y) {
    for (const HintLine& line : HINT_LINES) {
        if (line.kind != kind) continue;
        TextPiece pieces[5];
        for (int i = 0; i < 5; ++i) pieces[i] = {line.pieces[i], (i % 2) == 1 ? BOX_RED : BOX_LINE_COLOUR};
        use_hint_font();
        draw_pieces_centred(320, y, pieces, 5);
        return;
    }
}

static int ask_choice_body(int kind, int height) {
    if (button_labels(kind) == nullptr) return CHOICE_ESC;
    // Box origin and the button row's y.
    int x0 = 205, width = 230;
    int y0 = is_import_kind(kind) ? 140 : 135;
    if (kind != ASK_ANY_KEY_IMPORT) y0 -= height / 2;
    int v = y0 + height - (kind == ASK_PAPER ? 0 : 3);
    if (is_import_kind(kind)) {
        x0 = 160;
        width = 320;
        if (kind == ASK_IMPORT_MORE) {
            height += 20;
            y0 += 15;
        }
    }
    mouse_hide();
    const int park_y = kind == ASK_ANY_KEY_IMPORT ? 290 : kind == ASK_IMPORT_MORE ? 360 : 320;
    mouse_set_position(320, park_y);

    // Kinds 0 and 600..699 draw a box of their own.
    const bool own_box = kind == ASK_PAPER || is_import_kind(kind);
    const int save_x1 = x0 + width, save_y1 = v + height + 80;
    if (own_box) {
        save_screen_area(x0, y0, save_x1, save_y1);
        draw_box_frame(x0, y0, width - 200, height, BOX_BODY_WHITE);
        draw_box_title("Action Window", y0 + 3);
        if (kind == ASK_PAPER) {
            use_prompt_font();
            draw_text_centred(320, v + 18, "Regular or Daytimer Paper?", BOX_LINE_COLOUR);
        }
    }

    // The button origin, and the import contents.
    int bx = is_any_key_kind(kind) ? x0 - 50 : x0;
    if (is_import_kind(kind)) {
        if (kind == ASK_IMPORT_MORE) {
            import_box_text_hook(IMPORT_TEXT_RESULTS, bx, v - 70);
            v += 35;
        } else {
            import_box_text_hook(IMPORT_TEXT_ERROR_TITLE, bx, v - 90);
            if (kind == ASK_TRY_AGAIN) import_box_text_hook(IMPORT_TEXT_FILE_NOT_FOUND, bx, v - 90);
            if (kind == ASK_BAD_FILE_NAME) import_box_text_hook(IMPORT_TEXT_BAD_FILE_NAME, bx, v - 90);
        }
        bx += 45;
        v += 5;
    }
    if (kind == ASK_EXIT_OTHER) v += 5;

    draw_choice_buttons(kind, bx, v);
    if (kind != ASK_EXIT_OTHER) draw_choice_hint(kind, kind == ASK_PAPER ? v + 67 : v + 65);
    if (kind == ASK_IMPORT_MORE) import_box_text_hook(IMPORT_TEXT_AGAIN_FLASH, 0, 0);

    const ButtonLabels* labels = button_labels(kind);
    const ButtonPlace first = button_place(kind, 0, bx, v);
    const ButtonPlace second = button_place(kind, 1, bx, v);
    int result = CHOICE_ESC;
    int chosen = -1;  // 0 first, 1 second: animated
    bool clicked = false;
    // Clicks made before the box was up belong to the screen under it.
    mouse_clear_counts();
    mouse_show();
    // The pointer is drawn while the box waits, also over a screen that has
    // not shown it yet (a question asked as a program opens); the shows
    // taken for that are given back when the box ends.
    int shows_taken = 0;
    while (mouse_view().hide_counter < 0) {
        mouse_show();
        ++shows_taken;
    }
    for (;;) {
        // A press counted since the last poll is taken where it went down,
        // even when the button is up again (a click quicker than one poll);
        // otherwise a button held down acts where the pointer is.
        int buttons = 0, x = 0, y = 0, presses = 0, press_x = 0, press_y = 0;
        mouse_status(buttons, x, y);
        mouse_press_data(MOUSE_LEFT, presses, press_x, press_y);
        if (presses > 0) {
            x = press_x;
            y = press_y;
        }
        if (presses > 0 || (buttons & MOUSE_LEFT_BIT) != 0) {
            const int hit = box_click(kind, labels, first, second, x, y);
            if (hit >= 0) {
                clicked = true;
                if (hit == CLICK_FIRST || hit == CLICK_SECOND) {
                    chosen = hit;
                    break;
                }
                result = hit == CLICK_TAPBOX_ESC ? CHOICE_TAPBOX_ESC : CHOICE_F2;
                module_state.last_key = hit == CLICK_TAPBOX_ESC ? KEY_ESC : SCAN_F2;
                break;
            }
        }
        if (!key_available()) continue;
        const QuestionKey key = read_question_key();
        int direct = CHOICE_ESC;
        const KeyOutcome outcome = key_outcome(kind, key, direct);
        if (outcome == KEY_IGNORED) continue;
        module_state.last_key = key.code;
        if (outcome == KEY_DIRECT) {
            result = direct;
            break;
        }
        chosen = outcome == KEY_FIRST ? 0 : 1;
        break;
    }
    mouse_hide();
    for (; shows_taken > 0; --shows_taken) mouse_hide();
    if (result == CHOICE_TAPBOX_ESC) animate_tapbox_key();
    if (chosen >= 0) {
        animate_button(kind, chosen, bx, v);
        result = button_result(kind, chosen);
    }
    // The release that ends a click on the box is the box's: once the
    // button is up it is forgotten, so the screen under the box does not
    // take it for a click of its own.
    if (clicked) wait_for_left_release();
    if (kind == ASK_PAPER || kind == ASK_TRY_AGAIN || kind == ASK_BAD_FILE_NAME)
        restore_screen_area(x0, y0, save_x1, save_y1);
    mouse_show();
    return result;
}

// The box keeps the screen's editing context (overlay.h).
int ask_choice(int kind, int height) {
    Overlay kept;
    overlay_begin(kept);
    const int result = ask_choice_body(kind, height);
    overlay_end(kept);
    return result;
}

static void ask_edit_existing_body(int object) {
    const char* word = object == EDIT_OBJECT_REPORT     ? "Report"
                       : object == EDIT_OBJECT_SCHEDULE ? "Schedule"
                       : object == EDIT_OBJECT_EVENTS   ? "Events"
                                                        : "";
    mouse_hide();
    save_standard_box_area();
    beep_twice();
    draw_standard_box("Action Window", BOX_BODY_WHITE);
    use_line_font();
    draw_text_centred(320, 137, "Edit", BOX_LINE_COLOUR);
    // "Existing " + the object word, then "?" three pixels after it.
    const int whole = text_width("Existing ") + text_width(word) + 3 + text_width("?");
    const TextPiece pieces[] = {{"Existing ", BOX_LINE_COLOUR}, {word, BOX_RED}};
    draw_pieces_from(320, 159, whole, pieces, 2);
    text_set_colour(BOX_LINE_COLOUR, TEXT_NO_BACKGROUND);
    text_draw(320 - whole / 2 + whole - text_width("?"), 159, "?");
    module_state.text_width = whole;
    mouse_show();
    const int answer = ask_choice(ASK_EDIT_OTHER, 30);
    if (answer == CHOICE_FIRST) {
        module_state.answer_word = ANSWER_EDIT_EXISTING;
        module_state.mode_word = MODE_EDIT;
    } else {
        module_state.mode_word = MODE_LEAVE;
    }
    mouse_hide();
    restore_standard_box_area();
    mouse_show();
}

// The box keeps the screen's editing context (overlay.h).
void ask_edit_existing(int object) {
    Overlay kept;
    overlay_begin(kept);
    ask_edit_existing_body(object);
    overlay_end(kept);
}

void replace_entry_line_name(int type, int row, char* out, int size) {
    if (out == nullptr || size <= 0) return;
    out[0] = '\0';
    const size_t n = static_cast<size_t>(size);
    if (type == REPLACE_TICKLER) {
        if (row >= 0 && row <= 8) std::snprintf(out, n, "Event %c", static_cast<char>('1' + row));
    } else if (type == REPLACE_CALENDAR) {
        // The slots run 5 AM .. 8 PM; the twelve o'clock slot (row 7) is noon.
        if (row >= 0 && row <= 15)
            std::snprintf(out, n, "%d:00 %cM Event", calendar_row_hour(row), row >= 7 ? 'P' : 'A');
    }
}

static void ask_replace_entry_body(int type, int row) {
    if (row == REPLACE_RESTORE_ONLY) {
        mouse_hide();
        restore_standard_box_area();
        mouse_show();
        return;
    }
    char name[24];
    replace_entry_line_name(type, row, name, sizeof name);
    mouse_hide();
    save_standard_box_area();
    beep_twice();
    draw_standard_box("Action Menu", BOX_BODY_WHITE);
    use_line_font();
    draw_text_centred(320, 137, "Replace Existing", BOX_LINE_COLOUR);
    const TextPiece pieces[] = {{name, BOX_RED}, {" Entry ?", BOX_LINE_COLOUR}};
    draw_pieces_centred(320, 159, pieces, 2);
    mouse_show();
    const int answer = ask_choice(ASK_YES_NO, 30);
    module_state.answer_word = answer == CHOICE_FIRST ? ANSWER_REPLACE : ANSWER_KEEP;
    mouse_hide();
    restore_standard_box_area();
    mouse_show();
}

// The box keeps the screen's editing context (overlay.h).
void ask_replace_entry(int type, int row) {
    Overlay kept;
    overlay_begin(kept);
    ask_replace_entry_body(type, row);
    overlay_end(kept);
}

static void show_transfer_notice_body(int kind) {
    struct Notice {
        const char* first;
        const char* second;
        bool first_red;
    };
    static constexpr Notice NOTICES[] = {
        {"Choose Locations for", "Transfered Events", false},
        {"Select Events", "to Transfer", false},
        {"No Events", "Selected", true},
        {"Selected Events", "Contain No Information", true},
    };
    mouse_hide();
    save_standard_box_area();
    beep_twice();
    draw_standard_box("Action Menu", BOX_BODY_WHITE);
    if (kind >= 0 && kind <= 3) {
        const Notice& n = NOTICES[kind];
        use_line_font();
        draw_text_centred(320, 137, n.first, n.first_red ? BOX_RED : BOX_LINE_COLOUR);
        draw_text_centred(320, 159, n.second, n.first_red ? BOX_LINE_COLOUR : BOX_RED);
    }
    mouse_show();
    ask_choice(ASK_ANY_KEY, 30);
    mouse_hide();
    restore_standard_box_area();
    mouse_show();
}

// The box keeps the screen's editing context (overlay.h).
void show_transfer_notice(int kind) {
    Overlay kept;
    overlay_begin(kept);
    show_transfer_notice_body(kind);
    overlay_end(kept);
}

void show_shared_key_notice(const char* stored_date) {
    char stored_line[48];
    std::snprintf(stored_line, sizeof stored_line, "%.8s Holds This Day's Key", stored_date);
    mouse_hide();
    save_standard_box_area();
    beep_twice();
    draw_standard_box("Status Window", BOX_BODY_WHITE);
    use_line_font();
    draw_text_centred(320, 137, "Not Saved:", BOX_RED);
    // The line is too wide for the box in the line font; the prompt font
    // keeps it inside the inner border.
    use_prompt_font();
    draw_text_centred(320, 159, stored_line, BOX_LINE_COLOUR);
    mouse_show();
    ask_choice(ASK_ANY_KEY, 30);
    mouse_hide();
    restore_standard_box_area();
    mouse_show();
}
