// The call report form: one report of the image on two pages, filled in
// field by field with the field editor. Each page is drawn, then its field
// cycle runs until a key ends the work on it: F1 deletes, F2 saves, F3
// saves and asks for the next new report, F4 exports, the printer icon
// prints, F6 turns to the other page and Esc leaves. In print mode the form
// only prints and returns.
#include <cstring>

#include "call_report_calls.h"
#include "call_report_select_calls.h"
#include "call_report_form.h"
#include "call_report_state.h"
#include "call_report_storage.h"
#include "call_transfer.h"
#include "clock.h"
#include "colours.h"
#include "dialog_frames.h"
#include "edition.h"
#include "field_editor.h"
#include "field_mouse.h"
#include "files.h"
#include "graphics.h"
#include "icon_row.h"
#include "icons.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "mouse.h"
#include "printer.h"
#include "progress.h"
#include "tapbox_row.h"
#include "text.h"
#include "text_filter.h"
#include "trace.h"

namespace {

constexpr int CAPTIONS_MEETING = 1;
constexpr int CAPTIONS_SUMMARY = 7;
constexpr int PRINT_KIND_CALL_REPORT = MODULE_SALES_CALL_REPORT;
constexpr int SUMMARY_PAUSE_TICKS = 9;
constexpr const char* PRINT_WORK_FILES[] = {"SCALLTMP.TDB", "SCALLTMP.TDX"};

// What ends the work on a page.
enum PageEnd { END_FORM, END_OTHER_PAGE, END_REDRAW };

SalesCallReportRecord& image() { return call_report_state.call_report_image; }

bool launched_new() { return call_report_state.launch_kind == LAUNCH_KIND_NEW; }

// The mode a page is drawn in, without the mark of a return from page 2.
int plain_mode(int mode) { return mode > MODE_BACK_FROM_SUMMARY ? mode - MODE_BACK_FROM_SUMMARY : mode; }

void set_help(const char* number) { std::memcpy(module_state.help_screen_number, number, 4); }

int rows_of(int page) { return page == MEETING_PAGE ? MEETING_PAGE_ROWS : SUMMARY_PAGE_ROWS; }

void draw_title(bool new_report) {
    char title[40];
    std::strcpy(title, new_report ? " Enter " : " Edit ");
    std::strcat(title, "Sales Call Report ");
    draw_form_title(title, TITLE_COLOUR);
}

// The report printed at once; the work files the printout leaves go.
void print_at_once() {
    trace_event("call report form page %d mode %d", MEETING_PAGE, module_state.mode_word);
    print_call_report();
    for (const char* name : PRINT_WORK_FILES)
        if (file_exists(name)) file_remove(name);
}

// Page 1 drawn; false in print mode, where the report has been printed
// and the form ends.
bool start_meeting_page(bool first_draw) {
    ModuleState& s = module_state;
    CallReportFormState& f = call_report_form_state;
    hide_pointer();
    fill_work_area(WORK_GREY, 1);
    if (s.mode_word == MODE_PRINT) {
        if (first_draw) set_date_from_call_date();
        print_at_once();
        return false;
    }
    const bool new_report = plain_mode(s.mode_word) == MODE_NEW;
    s.field_code = new_report ? FIELD_CALL_PAGE1_NEW : FIELD_CALL_PAGE1_STORED;
    draw_call_form_icons();
    draw_title(new_report);
    draw_meeting_page();
    draw_call_customer_name(172, 84);
    if (first_draw && s.mode_word == MODE_EDIT) set_date_from_call_date();
    f.date_title_width = call_date_title(0, 172, 104);
    // Every text the image holds is shown, also on a new report: after F3
    // the next report starts with the texts of the one just saved, and
    // they are stored with it unless changed.
    show_meeting_texts(0);
    s.mode_word = plain_mode(s.mode_word);
    if (s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(CAPTIONS_MEETING);
    if (call_report_transfers_offered()) draw_call_transfer_icons();
    set_help(new_report ? "037" : "039");
    f.form_row = f.meeting_page_row;
    s.small_field_box = 0;
    trace_event("call report form page %d mode %d", MEETING_PAGE, s.mode_word);
    show_pointer();
    return true;
}

void start_summary_page() {
    ModuleState& s = module_state;
    CallReportFormState& f = call_report_form_state;
    const bool new_report = s.mode_word == MODE_NEW;
    s.field_code = new_report ? FIELD_CALL_PAGE2_NEW : FIELD_CALL_PAGE2_STORED;
    hide_pointer();
    gfx_fill_rect(11, 75, 629, 339, WORK_GREY);
    draw_call_form_icons();
    draw_summary_page();
    if (s.key_icon_switch != KEY_ICONS_OFF) draw_key_icon_captions(CAPTIONS_SUMMARY);
    show_summary_texts(0);
    clock_wait_ticks(SUMMARY_PAUSE_TICKS);
    s.small_field_box = 0;
    f.form_row = f.summary_page_row;
    set_help(new_report ? "113" : "114");
    trace_event("call report form page %d mode %d", SUMMARY_PAGE, s.mode_word);
    show_pointer();
}

// The field's text into its entry of the image, filtered as every typed
// entry is, and shown again in its box when it is not empty.
void store_field(int page, int row) {
    char* entry = form_row_text(&image(), page, row);
    if (entry == nullptr) return;
    filter_text(entry, module_state.edit_buffer, FILTER_ENTRY, form_row_size(page, row));
    const unsigned char first = static_cast<unsigned char>(module_state.edit_buffer[0]);
    if (first < ' ' || first >= 127) return;
    if (page == MEETING_PAGE)
        show_meeting_texts(11 + row);
    else
        show_summary_texts(10 + row);
}

void next_row(int page) {
    int& row = call_report_form_state.form_row;
    if (row < rows_of(page)) row++;
}

// The printer icon's click: the report printed as it stands (nothing is
// saved), or nothing when the printer check gives up or no copies are
// wanted. The print's white work area is gone again afterwards: the page
// is drawn anew with its texts, and the field being typed stays current.
void print_from_icon(int page) {
    ModuleState& s = module_state;
    CallReportFormState& f = call_report_form_state;
    if (check_printer_ready(PRINT_KIND_CALL_REPORT) != PRINT_GIVE_UP) {
        save_call_report();
        if (call_report_state.icon_print_cancelled == 0) show_busy_box(BUSY_CLOSE);
    }
    call_report_state.icon_print_cancelled = 0;
    field_mouse_state.print_icon_flag = 0;
    const int row = f.form_row;
    s.mode_word = launched_new() ? MODE_NEW : MODE_EDIT;
    if (page == MEETING_PAGE) {
        // A new report's page 1 shows the printer icon only once drawn
        // again after page 2, the one way its icon is there to click.
        if (launched_new()) s.mode_word += MODE_BACK_FROM_SUMMARY;
        f.meeting_page_row = row;
        start_meeting_page(false);
    } else {
        f.summary_page_row = row;
        hide_pointer();
        fill_work_area(WORK_GREY, 1);
        draw_title(launched_new());
        show_pointer();
        start_summary_page();
    }
    s.mode_word = MODE_EDIT;
}

}  // namespace

int call_report_form_key(int page) {
    ModuleState& s = module_state;
    CallReportFormState& f = call_report_form_state;
    // A field with a stored text runs in mode 5 so that the field editor
    // keeps its text; the report itself is still a new one.
    if (s.mode_word == MODE_EDIT && launched_new()) s.mode_word = MODE_NEW;
    const int key = s.last_key;
    if (key == KEY_ESC) {
        s.mode_word = MODE_LEAVE;
        s.transfer_state = 0;
        return FORM_KEY_ENDS_FORM;
    }
    if (key == SCAN_F1) {
        s.mode_word = MODE_DELETE;
        save_call_report();
        if (s.answer_word == ANSWER_SECOND_BUTTON) {
            s.answer_word = 0;
            s.mode_word = MODE_EDIT;
            return FORM_KEY_GOES_ON;
        }
        return FORM_KEY_ENDS_FORM;
    }
    // In the field cycle (never reached in print mode) mode 10 comes only
    // from a field that ended on the printer icon.
    if ((key == SCAN_F2 || key == SCAN_F3) && s.mode_word == MODE_PRINT) {
        print_from_icon(page);
        return FORM_KEY_GOES_ON;
    }
    if (key == SCAN_F2 || key == SCAN_F3) {
        if (s.mode_word == MODE_LEAVE) return FORM_KEY_ENDS_FORM;
        const bool next_report = key == SCAN_F3 && s.mode_word == MODE_NEW;
        save_call_report();
        if (next_report) {
            call_report_state.next_report_flag = NEXT_REPORT;
            customer_of_key(image().key, s.list_slot_table[0].key_text, LIST_KEY_SIZE);
        }
        return FORM_KEY_ENDS_FORM;
    }
    if (key == SCAN_F4) {
        save_call_report();
        s.mode_word = MODE_EDIT;
        show_busy_box(BUSY_CLOSE);
        return FORM_KEY_GOES_ON;
    }
    if (key == SCAN_F6) {
        if (page == MEETING_PAGE) {
            f.meeting_page_row = f.form_row;
        } else {
            f.summary_page_row = f.form_row;
            if (s.mode_word == MODE_EDIT || s.mode_word == MODE_NEW) s.mode_word += MODE_BACK_FROM_SUMMARY;
        }
        return FORM_KEY_OTHER_PAGE;
    }
    return FORM_KEY_REDRAW;
}

namespace {

// The field cycle of a page, until a key ends the work on it.
PageEnd run_fields(int page) {
    ModuleState& s = module_state;
    CallReportFormState& f = call_report_form_state;
    bool replace_text = true;
    for (;;) {
        if (replace_text) s.entry_mode = ENTRY_REPLACE;
        replace_text = true;
        if (call_report_state.launch_kind == LAUNCH_KIND_NEW) s.mode_word = MODE_NEW;
        if (call_report_state.launch_kind == LAUNCH_KIND_EDIT) s.mode_word = MODE_EDIT;
        std::memset(s.edit_buffer, 0, sizeof s.edit_buffer);
        FormRowPlace place;
        if (!form_row_place(page, f.form_row, &place)) {
            f.form_row = 1;
            form_row_place(page, f.form_row, &place);
        }
        const int size = form_row_size(page, f.form_row);
        std::memcpy(s.edit_buffer, form_row_text(&image(), page, f.form_row), static_cast<size_t>(size));
        s.edit_buffer[size - 1] = '\0';
        if (s.edit_buffer[0] != '\0') s.mode_word = MODE_EDIT;
        if (s.field_exit_status != FIELD_STATUS_KEEP_POINTER) s.field_exit_status = 0;
        s.previous_field_flag = 0;
        if (edit_field(place.length, place.x_left, place.y, place.x_right) == FIELD_PRINTER_ICON) {
            s.mode_word = MODE_PRINT;
            field_mouse_state.print_icon_flag = PRINT_ICON_CLICKED;
        }
        const int row = f.form_row;
        const int status = s.field_exit_status;

        if (s.previous_field_flag == PREVIOUS_DATE_POPUP) {
            // The call date was re-dated (or the pop-up backed out of) over
            // the field: the field goes on, on its own row, with what was
            // typed in it. The date menu's back-out mark is cleared here so
            // that the next re-date is taken.
            store_field(page, row);
            show_pointer();
            s.previous_field_flag = 0;
            s.back_out_flag = 0;
            s.field_exit_status = 0;
            replace_text = false;
            continue;
        }
        if (status == FIELD_STATUS_PICKED) {
            // A click on another field: what was typed here is kept.
            store_field(page, row);
            s.field_exit_status = FIELD_STATUS_KEEP_POINTER;
            if (s.chosen_row >= 1 && s.chosen_row <= rows_of(page)) f.form_row = s.chosen_row;
            continue;
        }
        if (call_report_transfers_offered() && page == MEETING_PAGE &&
            (s.transfer_state == TRANSFER_STATE_PRODUCTS || s.transfer_state == TRANSFER_STATE_CONTACTS)) {
            // What was typed into the field is kept, as for a click on
            // another field; the transfer may then write over it.
            store_field(page, row);
            run_call_transfer();
            continue;
        }
        if (status == FIELD_STATUS_AT_START) {
            next_row(page);
            continue;
        }
        if (status == FIELD_STATUS_KEY && s.last_key != SCAN_F6) {
            // The keys that save, print or export take the text typed into
            // this field with them; Esc leaves it.
            if (s.last_key != KEY_ESC) store_field(page, row);
            const int result = call_report_form_key(page);
            if (result == FORM_KEY_GOES_ON) {
                // A print, an export or a delete answered No: the field
                // the key ended goes on where it stood.
                resume_field_after_interruption();
                continue;
            }
            return result == FORM_KEY_ENDS_FORM ? END_FORM : result == FORM_KEY_OTHER_PAGE ? END_OTHER_PAGE : END_REDRAW;
        }
        if (s.previous_field_flag == PREVIOUS_FIELD) {
            store_field(page, row);
            s.previous_field_flag = 0;
            if (f.form_row > 1) f.form_row--;
            replace_text = false;
            continue;
        }
        store_field(page, row);
        if (status == FIELD_STATUS_KEY) {  // F6
            const int result = call_report_form_key(page);
            if (result == FORM_KEY_GOES_ON) continue;
            return result == FORM_KEY_ENDS_FORM ? END_FORM : result == FORM_KEY_OTHER_PAGE ? END_OTHER_PAGE : END_REDRAW;
        }
        next_row(page);
    }
}

}  // namespace

void call_report_form(int page) {
    ModuleState& s = module_state;
    CallReportFormState& f = call_report_form_state;
    f.meeting_page_row = 1;
    f.summary_page_row = 1;
    field_mouse_state.print_icon_flag = 0;
    s.field_box_mode = FIELD_BOX_F6_ENDS;
    set_up_screen_mouse(620, 300);
    if (page != SUMMARY_PAGE) page = MEETING_PAGE;
    bool first_draw = true;
    for (;;) {
        if (page == MEETING_PAGE) {
            if (!start_meeting_page(first_draw)) return;
        } else {
            start_summary_page();
        }
        first_draw = false;
        const PageEnd end = run_fields(page);
        if (end == END_FORM) return;
        if (end == END_OTHER_PAGE) page = page == MEETING_PAGE ? SUMMARY_PAGE : MEETING_PAGE;
    }
}
