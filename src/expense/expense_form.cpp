// One run of the expense form: the date choice at its start, loading and
// drawing the report of that day, the field loop over the seventeen
// amounts with the personal car mileage prompts, and the keys that save
// (F2), export (F4), delete (F1), step the day (F7, F8) or leave (Esc).
// In print mode the run only chooses the printout's date range.
#include <algorithm>
#include <cstring>

#include "clock.h"
#include "colours.h"
#include "date_helpers.h"
#include "day_number.h"
#include "date_menu.h"
#include "dialog_frames.h"
#include "expense_calls.h"
#include "expense_form.h"
#include "expense_state.h"
#include "expense_storage.h"
#include "field_editor.h"
#include "field_mouse.h"
#include "graphics.h"
#include "icons.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "parameters.h"
#include "printer.h"
#include "progress.h"
#include "status_boxes.h"
#include "system_date.h"
#include "text.h"

namespace {

constexpr int X0 = 32, Y0 = 109;
constexpr int ROW_STEP = 20;
constexpr int AMOUNT_MAX_CHARS = 9;
constexpr int MILES_MAX_CHARS = 5;
constexpr int RATE_MAX_CHARS = 2;
constexpr int PRINT_KIND_EXPENSE = MODULE_EXPENSE;
constexpr int MSG_LOADING_EXPENSE_DATES = 402;
constexpr int SUB_MODE_EXPENSE_DATE = 5;
constexpr int RANGE_STEP_DONE = 35;
constexpr int START_WAIT_TICKS = 4;

// Where a form run goes on after a step.
enum Next { NEXT_END, NEXT_CHOOSE_DATE, NEXT_OPEN_REPORT, NEXT_FIELDS };

ExpenseReportRecord& image() { return expense_state.expense_report_image; }

int form_field_code() { return module_state.mode_word == MODE_EDIT ? FIELD_EXPENSE_EDIT : FIELD_EXPENSE_ENTER; }

int field_row_y(int field) { return Y0 + ROW_STEP * (field > 9 ? field - 10 : field - 1); }

// The display text of the list entry picked in the select menu: a date
// of a stored report, into the report and opened_report_date. False when
// no entry with a date was picked.
bool take_chosen_report_date() {
    ModuleState& s = module_state;
    const int slot = s.slot_index - 'a';
    if (slot < 0 || slot >= LIST_SLOTS) return false;
    char date[EXPENSE_DATE_SIZE] = {};
    std::memcpy(date, s.list_slot_table[slot].display_text, EXPENSE_DATE_SIZE - 1);
    int month = 0, day = 0, year_index = 0;
    if (!parse_report_date(date, &month, &day, &year_index)) return false;
    std::memcpy(image().date, date, EXPENSE_DATE_SIZE);
    std::memcpy(expense_state.opened_report_date, date, EXPENSE_DATE_SIZE);
    s.current_month = month;
    s.current_day = day;
    s.year_index = year_index;
    compute_day_of_year();
    return true;
}

void zero_amounts() {
    ExpenseFormState& f = expense_form_state;
    for (double& v : f.amount_values) v = 0.0;
    f.running_total = 0.0;
}

// Step 3: the date of the report (or the start of the printout's range).
Next choose_date() {
    ModuleState& s = module_state;
    if (s.back_out_flag != BACK_OUT) {
        std::memset(image().date, 0, sizeof image().date);
        if (s.mode_word == MODE_PRINT) s.range_step = RANGE_STEP_START;
        if (s.mode_word == MODE_PRINT || s.mode_word == MODE_NEW) {
            if (expense_state.today_report_flag == 1 && s.mode_word == MODE_NEW) {
                set_date_to_today();
                pick_expense_date(1);
            } else {
                show_message(MSG_LOADING_EXPENSE_DATES);
                s.sub_mode = SUB_MODE_EXPENSE_DATE;
                // The menu covers the whole screen: the notice is taken
                // down first, so no later box puts it back over the menu.
                show_message(MSG_CLOSE);
                pick_expense_date(0);
                if (s.back_out_flag == BACK_OUT) {
                    if (s.mode_word == MODE_PRINT)
                        s.range_step = RANGE_STEP_DONE;
                    else
                        s.mode_word = MODE_LEAVE;  // also after the ESC key icon
                }
            }
        }
    }
    if (s.mode_word == MODE_PRINT || s.mode_word == MODE_LEAVE) return NEXT_END;
    return NEXT_OPEN_REPORT;
}

void set_help_number() {
    ModuleState& s = module_state;
    const char* number = s.mode_word == MODE_EDIT ? "043" : expense_state.today_report_flag == 1 ? "150" : "041";
    std::memcpy(s.help_screen_number, number, 4);
}

// Steps 4 to 8: the report of the current date loaded, drawn and totalled.
void open_report() {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    if (s.mode_word == MODE_EDIT) take_chosen_report_date();
    expense_date_caption();
    if (s.mode_word == MODE_NEW) {
        // A new report is the current date's, so its date and key agree.
        report_date_text(s.current_month, s.current_day, s.year_index, image().date);
        for (int amount = 1; amount <= EXPENSE_AMOUNT_COUNT; amount++) {
            char* text = expense_amount(&image(), amount);
            std::memset(text, 0, EXPENSE_AMOUNT_SIZE);
            std::memcpy(text, "0.00", 4);
        }
        std::memset(image().miles, 0, sizeof image().miles);
    }
    report_day_key();
    load_expense_report();
    std::memset(f.loaded_date, 0, sizeof f.loaded_date);
    if (s.mode_word == MODE_EDIT) std::memcpy(f.loaded_date, image().date, sizeof f.loaded_date);
    s.field_code = form_field_code();
    // The caption stays the one made before the load: a day taken up for
    // editing from the question keeps the current date's caption.
    draw_expense_form();

    zero_amounts();
    for (int amount = 1; amount <= EXPENSE_AMOUNT_COUNT; amount++) {
        f.amount_values[amount] = amount_value(expense_amount(&image(), amount));
        if (amount_deducted(amount))
            f.running_total -= f.amount_values[amount];
        else
            f.running_total += f.amount_values[amount];
    }
    show_expense_total(X0, Y0);
    stored_total_text(f.running_total, image().total);

    show_pointer();
    clock_wait_ticks(START_WAIT_TICKS);
    set_help_number();
    s.current_amount_field = 1;
    s.small_field_box = 1;
    s.entry_mode = ENTRY_REPLACE;
}

// The old value of a field leaves the running total before its new one
// comes in.
void retract_amount(int field) {
    ExpenseFormState& f = expense_form_state;
    const double old = f.amount_values[field];
    if (old == 0.0) return;
    if (amount_deducted(field))
        f.running_total += old;
    else
        f.running_total -= old;
}

void draw_entry_box(int x0, int y0, int x1, int y1) {
    hide_pointer();
    gfx_fill_rect(x0, y0, x1, y1, WHITE);
    gfx_rect(x0, y0, x1, y1, LINE_COLOUR);
    show_pointer();
}

void draw_box_text(int x, int y, const char* text) {
    hide_pointer();
    text_set_font(&module_state.fonts[FONT_HLV13]);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
    text_set_colour(LINE_COLOUR, WHITE);
    text_draw(x, y, text);
    show_pointer();
}

// A field ended the normal way: Enter, Tab or Down, typed into or not.
bool ended_normally() {
    const ModuleState& s = module_state;
    return (s.field_exit_status == FIELD_STATUS_TYPED || s.field_exit_status == FIELD_STATUS_AT_START) &&
           s.previous_field_flag == 0 && s.entry_mode != ENTRY_INTERRUPTED;
}

// One pass over the Personal Car mileage: the rate when it is wanted, the
// miles, and the amount miles x rate. True when the amount was computed
// (it is then in edit_buffer); false when a box was left another way,
// whose result the field loop then handles as any field's.
bool mileage_pass(bool rate_clicked) {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    ExpenseReportRecord& r = image();
    s.field_code = FIELD_MILES;
    int state = MILEAGE_IDLE;
    bool prompt_up = false;
    auto close_prompt = [&]() {
        if (prompt_up) show_start_error(PROMPT_CLOSE);
        prompt_up = false;
        draw_rate_box(0, 172, 168);
    };
    for (;;) {
        switch (state) {
        case MILEAGE_IDLE:
            if (rate_clicked || !mileage_rate_valid(s.mileage_rate_text + 1)) {
                show_start_error(PROMPT_RATE);
                prompt_up = true;
                state = MILEAGE_RATE_WANTED;
            } else {
                state = MILEAGE_RATE_VALID;
            }
            break;
        case MILEAGE_RATE_VALID:
            show_start_error(PROMPT_MILES);
            prompt_up = true;
            state = MILEAGE_MILES_WANTED;
            break;
        case MILEAGE_MILES_WANTED: {
            draw_entry_box(272, 180, 326, 194);
            std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
            r.miles[EXPENSE_MILES_SIZE - 1] = '\0';
            if (r.miles[0] != '\0') {
                draw_box_text(274, 181, r.miles);
                std::memcpy(s.edit_buffer, r.miles, EXPENSE_MILES_SIZE - 1);
            }
            s.field_exit_status = 0;
            s.previous_field_flag = 0;
            edit_field(MILES_MAX_CHARS, 274, 181, 324);
            std::memset(f.miles_entry, 0, sizeof f.miles_entry);
            std::memcpy(f.miles_entry, s.edit_buffer, MILES_MAX_CHARS);
            std::memcpy(r.miles, f.miles_entry, sizeof r.miles);
            if (!ended_normally()) {
                close_prompt();
                return false;
            }
            state = MILEAGE_COMPUTE;
            break;
        }
        case MILEAGE_RATE_WANTED: {
            draw_entry_box(304, 180, 335, 194);
            std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
            // The rate box starts empty, not with the text of a field
            // that a click on the rate box interrupted.
            if (s.entry_mode == ENTRY_INTERRUPTED) s.entry_mode = ENTRY_NORMAL;
            s.field_exit_status = 0;
            s.previous_field_flag = 0;
            edit_field(RATE_MAX_CHARS, 306, 181, 333);
            if (!mileage_rate_valid(s.edit_buffer)) {
                // Only a usable rate is stored, so an empty or "00" rate
                // never replaces the one in the parameters record. Ended
                // without one, the field is passed over like a field left
                // without typing; left with a key, the key is handled.
                close_prompt();
                if (ended_normally()) s.field_exit_status = FIELD_STATUS_AT_START;
                return false;
            }
            r.rate[0] = s.edit_buffer[0];
            r.rate[1] = s.edit_buffer[1];
            r.rate[2] = '\0';
            s.mileage_rate_text[0] = '.';
            s.mileage_rate_text[1] = s.edit_buffer[0];
            s.mileage_rate_text[2] = s.edit_buffer[1];
            s.mileage_rate_text[3] = '\0';
            save_parameters(0, 0, 0, 0);
            draw_rate_box(0, 172, 168);
            if (rate_clicked) {
                s.current_amount_field = RATE_BOX_FIELD;
                state = MILEAGE_COMPUTE;
            } else {
                show_start_error(PROMPT_MILES_REDRAW);
                state = MILEAGE_MILES_WANTED;
            }
            break;
        }
        default: {  // MILEAGE_COMPUTE
            char amount[AMOUNT_TEXT_SIZE];
            mileage_amount_text(r.miles, s.mileage_rate_text + 1, amount);
            std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
            std::memcpy(s.edit_buffer, amount, sizeof amount);
            close_prompt();
            hide_pointer();
            clear_amount_cell(AMOUNT_PERSONAL_CAR, 0, X0, Y0);
            show_pointer();
            return true;
        }
        }
    }
}

// The stored report shown has been given another date through the date
// title.
bool redated() {
    const ExpenseFormState& f = expense_form_state;
    return module_state.mode_word == MODE_EDIT && f.loaded_date[0] != '\0' &&
           std::strncmp(image().date, f.loaded_date, EXPENSE_DATE_SIZE) != 0;
}

// Saves the report shown. A re-dated report is saved as a new one under
// its new date, so a report stored on that day is replaced only after the
// replace question; the report under the earlier date stays.
void save_shown_report() {
    ModuleState& s = module_state;
    const bool as_new = redated() && s.last_key != SCAN_F4;
    if (as_new) s.mode_word = MODE_NEW;
    save_expense_report();
    if (as_new && s.mode_word == MODE_NEW) s.mode_word = MODE_EDIT;
}

// F1: deletes the stored report shown, after its question. A re-dated
// report is deleted under the date it was opened with, never a report of
// the day it was moved to. True when it was deleted.
bool delete_shown_report() {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    const bool moved = redated();
    char date[EXPENSE_DATE_SIZE];
    char key[sizeof image().key];
    std::memcpy(date, image().date, sizeof date);
    std::memcpy(key, image().key, sizeof key);
    const CurrentDate kept = s;
    if (moved) {
        int m = 0, d = 0, y = 0;
        if (!parse_report_date(f.loaded_date, &m, &d, &y)) return false;
        std::memcpy(image().date, f.loaded_date, sizeof date);
        s.current_month = m;
        s.current_day = d;
        s.year_index = y;
        compute_day_of_year();
        report_day_key();
    }
    s.mode_word = MODE_DELETE;
    save_expense_report();
    const bool deleted = s.answer_word != ANSWER_SECOND_BUTTON;
    if (moved) {
        std::memcpy(image().date, date, sizeof date);
        std::memcpy(image().key, key, sizeof key);
        // The shown report's day, its day of the year and number made
        // from its month, day and year as the form keeps them.
        current_date_words() = kept;
        compute_day_of_year();
        compute_day_number();
    }
    return deleted;
}

// Message 5 with Save / Exit: true for Save.
bool ask_save_or_exit() {
    ModuleState& s = module_state;
    s.answer_word = ANSWER_ASK_SAVE_EXIT;
    show_message(MSG_CONFIRM);
    return s.answer_word == ANSWER_FIRST_BUTTON;
}

// Any amount up to the field holds an entry.
bool amounts_entered(int up_to) {
    for (int amount = 1; amount <= up_to && amount <= EXPENSE_AMOUNT_COUNT; amount++) {
        const char* text = expense_amount(&image(), amount);
        if (text[0] != '\0' && amount_value(text) != 0.0) return true;
    }
    return false;
}

// F7 / F8: the day before or after, after the question whether to save.
void step_day(int field, int key) {
    ModuleState& s = module_state;
    if (field > 1 && amounts_entered(field) && ask_save_or_exit()) {
        s.last_key = key;
        save_shown_report();
    }
    s.answer_word = 0;
    s.day_of_year += key == SCAN_F7 ? -1 : 1;
    set_date_from_day_of_year();
    report_date_text(s.current_month, s.current_day, s.year_index, image().date);
    s.mode_word = MODE_NEW;
}

// The printout started from the printer icon: the range, the personal
// information and the printout, then the form as it was.
void print_from_icon() {
    ModuleState& s = module_state;
    if (check_printer_ready(PRINT_KIND_EXPENSE) == PRINT_GIVE_UP) {
        draw_printer_icon(s.printer_icon_style, 485, 58);
        field_mouse_state.print_icon_flag = 0;
        s.mode_word = MODE_EDIT;
        return;
    }
    // The range choice moves the current date and writes it into the
    // report: both take back the report's own date afterwards.
    const CurrentDate kept = s;
    char date[EXPENSE_DATE_SIZE];
    std::memcpy(date, image().date, sizeof date);
    s.range_step = RANGE_STEP_START;
    show_message(MSG_LOADING_EXPENSE_DATES);
    s.sub_mode = SUB_MODE_EXPENSE_DATE;
    show_message(MSG_CLOSE);
    pick_expense_date(0);
    if (s.back_out_flag == BACK_OUT) {
        s.range_step = RANGE_STEP_DONE;
        s.back_out_flag = 0;
    } else {
        fill_work_area(WORK_GREY, 1);
        edit_personal_info();
        if (s.mode_word != MODE_LEAVE && s.last_key != KEY_ESC) print_expense_report();
    }
    current_date_words() = kept;
    report_day_key();
    std::memcpy(image().date, date, sizeof date);
    s.mode_word = MODE_EDIT;
    s.answer_word = 0;
    field_mouse_state.print_icon_flag = 0;
    s.field_code = form_field_code();
    // The form is drawn again from the report in place of a saved copy.
    expense_date_caption();
    draw_expense_form();
    show_expense_total(X0, Y0);
    set_help_number();
    show_pointer();
}

// F2, F4 and a printer-icon print. Returns true when the form ends.
bool save_or_print() {
    ModuleState& s = module_state;
    const bool icon_print = s.mode_word == MODE_PRINT;
    if (icon_print) {
        // Mode 10 in the field loop comes only from the field editor's
        // answer to a click on the printer icon: the form's flag marks the
        // print for the total and the printout while it runs.
        field_mouse_state.print_icon_flag = PRINT_ICON_CLICKED;
        print_from_icon();
        return false;
    }
    save_shown_report();
    const bool exported = s.mode_word == MODE_EXPORT;
    if (s.answer_word != ANSWER_SECOND_BUTTON && !exported) return true;
    if (s.answer_word == ANSWER_SECOND_BUTTON) s.answer_word = 0;
    if (exported) {
        show_busy_box(BUSY_CLOSE);
        s.mode_word = MODE_EDIT;
    }
    return false;
}

// The field loop. Returns where the run goes on.
Next run_fields() {
    ModuleState& s = module_state;
    ExpenseFormState& f = expense_form_state;
    int field = 1;
    for (;;) {
        s.field_code = form_field_code();
        const bool rate_click = s.entry_mode == ENTRY_INTERRUPTED;
        if (s.field_exit_status != FIELD_STATUS_KEEP_POINTER) s.field_exit_status = 0;
        s.previous_field_flag = 0;
        bool computed = false;
        if (rate_click) {
            f.resume_field = field;
            computed = mileage_pass(true);
        } else if (field == AMOUNT_PERSONAL_CAR) {
            s.current_amount_field = field;
            computed = mileage_pass(false);
        } else {
            s.current_amount_field = field;
            const int x_left = field > 9 ? 474 : 174;
            if (edit_field(AMOUNT_MAX_CHARS, x_left, field_row_y(field), x_left + 131) == FIELD_PRINTER_ICON)
                s.mode_word = MODE_PRINT;
        }
        s.field_code = form_field_code();

        if (computed) {
            // The computed amount is the field's input, miles typed or kept.
            s.field_exit_status = FIELD_STATUS_TYPED;
        }
        if (!computed && s.previous_field_flag == PREVIOUS_DATE_POPUP) {
            // The date pop-up ran over the field: the field goes on with its
            // own text, under the report's new date (or its own after Esc).
            show_pointer();
            s.previous_field_flag = 0;
            s.back_out_flag = 0;
            s.field_exit_status = 0;
            s.entry_mode = ENTRY_RESUME_FIELD;
            continue;
        }
        const int status = s.field_exit_status;
        if (status == FIELD_STATUS_PICKED) {
            s.field_exit_status = FIELD_STATUS_KEEP_POINTER;
            if (s.chosen_row >= 1 && s.chosen_row <= EXPENSE_AMOUNT_COUNT) field = s.chosen_row;
            continue;
        }
        if (!rate_click && s.entry_mode == ENTRY_INTERRUPTED) continue;  // the rate box was clicked
        if (rate_click && !computed && status == FIELD_STATUS_AT_START) {
            // No rate taken: the interrupted field goes on.
            s.field_exit_status = 0;
            s.entry_mode = ENTRY_RESUME_FIELD;
            continue;
        }
        if (status == FIELD_STATUS_AT_START) {
            s.field_exit_status = 0;
            if (field < EXPENSE_AMOUNT_COUNT) {
                field++;
                continue;
            }
            s.last_key = SCAN_F6;
            if (!ask_save_or_exit()) return NEXT_END;
            s.last_key = SCAN_F2;
            if (save_or_print()) return NEXT_END;
            continue;
        }
        if (status == FIELD_STATUS_KEY) {
            const int key = s.last_key;
            if (key == KEY_ESC) return NEXT_END;
            if (key == SCAN_F7 || key == SCAN_F8) {
                step_day(field, key);
                return NEXT_OPEN_REPORT;
            }
            const bool edit_code = s.field_code == FIELD_EXPENSE_EDIT;
            // A key that goes back to the form goes on in the field it
            // ended, where it stood.
            if (key == SCAN_F1 || key == SCAN_F4) {
                // Deleting and exporting belong to a stored report.
                if (!edit_code) {
                    resume_field_after_interruption();
                    continue;
                }
            }
            if (key == SCAN_F1) {
                if (delete_shown_report()) return NEXT_END;
                s.answer_word = 0;
                s.mode_word = MODE_EDIT;
                resume_field_after_interruption();
                continue;
            }
            if (key == SCAN_F2 && s.mode_word != MODE_PRINT && !computed && field != AMOUNT_PERSONAL_CAR &&
                s.edit_buffer[0] != '\0') {
                // F2 saves the amount being typed with the others, as Enter
                // would have entered it; an empty field keeps its amount.
                retract_amount(field);
                commit_amount(field, X0, Y0);
            }
            if (key == SCAN_F2 || key == SCAN_F4) {
                if (save_or_print()) return NEXT_END;
                resume_field_after_interruption();
                continue;
            }
            return NEXT_CHOOSE_DATE;
        }
        if (!computed && (s.previous_field_flag == PREVIOUS_FIELD || s.previous_field_flag == PREVIOUS_DATE_POPUP)) {
            if (s.previous_field_flag == PREVIOUS_DATE_POPUP) show_pointer();
            s.previous_field_flag = 0;
            field = std::max(1, field - 1);
            continue;
        }
        // Typed input: stored, shown and totalled.
        if (computed && s.current_amount_field == RATE_BOX_FIELD) {
            retract_amount(AMOUNT_PERSONAL_CAR);
            commit_amount(RATE_BOX_FIELD, X0, Y0);
            s.entry_mode = ENTRY_RESUME_FIELD;
            field = f.resume_field;
            continue;
        }
        retract_amount(field);
        commit_amount(field, X0, Y0);
        if (field < EXPENSE_AMOUNT_COUNT) field++;
    }
}

}  // namespace

void expense_form() {
    ModuleState& s = module_state;
    close_progress_notice();
    field_mouse_state.print_icon_flag = 0;
    // A mode other than edit, print and new enters a new report.
    if (s.mode_word != MODE_EDIT && s.mode_word != MODE_PRINT) s.mode_word = MODE_NEW;
    // 1. The mouse and the field code.
    set_up_screen_mouse(620, 300);
    s.field_code = s.mode_word == MODE_NEW ? FIELD_EXPENSE_ENTER : FIELD_EXPENSE_EDIT;
    // 2. The amounts' values.
    zero_amounts();
    // An edit without a stored report chosen becomes a new report.
    if (s.mode_word == MODE_EDIT && s.back_out_flag != BACK_OUT && !take_chosen_report_date()) {
        s.mode_word = MODE_NEW;
        s.field_code = FIELD_EXPENSE_ENTER;
    }
    Next next = s.mode_word == MODE_EDIT ? NEXT_OPEN_REPORT : NEXT_CHOOSE_DATE;
    while (next != NEXT_END) {
        if (next == NEXT_CHOOSE_DATE) {
            next = choose_date();
            continue;
        }
        if (next == NEXT_OPEN_REPORT) {
            open_report();
            next = NEXT_FIELDS;
            continue;
        }
        next = run_fields();
    }
}
