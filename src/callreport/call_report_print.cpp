// The printout and the export of the report image (or, for a printout of
// editions below 200, of every report marked in the selection), and the
// copies sent to the printer.
#include "call_report_print.h"

#include <cstdio>
#include <cstring>

#include "call_report_calls.h"
#include "call_report_main.h"
#include "call_report_select_calls.h"
#include "call_report_state.h"
#include "clock.h"
#include "colours.h"
#include "dialog_frames.h"
#include "edition.h"
#include "graphics.h"
#include "icons.h"
#include "module_state.h"
#include "printer.h"
#include "progress.h"
#include "copies_prompt.h"
#include "question_dialogs.h"
#include "status_boxes.h"
#include "call_report_storage.h"
#include "trace.h"

namespace {

constexpr int PRINT_KIND_CALL_REPORT = MODULE_SALES_CALL_REPORT;
constexpr int EDITION_SINGLE_PRINT = 200;  // below it: marked reports, copies asked, exports appended
constexpr int ICON_PRINT_WAIT_TICKS = 18;
constexpr int PRINTER_ICON_X = 485;
constexpr int PRINTER_ICON_Y = 58;
constexpr int NAME_MAX = 70;
constexpr int NAME_BREAK = 60;   // a printed name goes on after a line end from here
constexpr int NAME_INDENT = 20;
constexpr size_t VALUE_COLUMN = 19;  // 1-based column where every value starts
constexpr size_t POTENTIAL_GAP = 5;

enum Source { NAME, TITLE, PRODUCT, POTENTIAL, NO_VALUE, ACTION, SUMMARY };

struct PrintLine {
    int line_ends;
    const char* label;
    Source source;
    int entry;
};

// The 23 lines of a printed report, each after its line ends and 2 spaces.
constexpr PrintLine PRINT_LINES[] = {
    {3, "Participant 1:", NAME, 0},  {1, "Title:", TITLE, 0},
    {2, "Participant 2:", NAME, 1},  {1, "Title:", TITLE, 1},
    {2, "Participant 3:", NAME, 2},  {1, "Title:", TITLE, 2},
    {2, "Participant 4:", NAME, 3},  {1, "Title:", TITLE, 3},
    {3, "Product 1:", PRODUCT, 0},   {1, "Product 2:", PRODUCT, 1},
    {1, "Product 3:", PRODUCT, 2},   {1, "Product 4:", PRODUCT, 3},
    {3, "Business", POTENTIAL, 0},   {1, "Potential:", NO_VALUE, 0},
    {3, "Action Item 1:", ACTION, 0}, {2, "Action Item 2:", ACTION, 1},
    {2, "Action Item 3:", ACTION, 2}, {3, "Meeting", SUMMARY, 0},
    {1, "Summary:", SUMMARY, 1},     {1, "", SUMMARY, 2},
    {1, "", SUMMARY, 3},             {1, "", SUMMARY, 4},
    {1, "", SUMMARY, 5},
};

// An entry of the record as text: up to its NUL, never past its size.
std::string entry_text(const char* entry, size_t size) { return std::string(entry, strnlen(entry, size - 1)); }

std::string value_of(const SalesCallReportRecord& r, const PrintLine& line) {
    switch (line.source) {
        case NAME: return entry_text(r.participant_names[line.entry], CALL_ENTRY_SIZE);
        case TITLE: return entry_text(r.participant_titles[line.entry], CALL_ENTRY_SIZE);
        case PRODUCT: return entry_text(r.products[line.entry], CALL_ENTRY_SIZE);
        case POTENTIAL: return entry_text(r.business_potential, CALL_LINE_SIZE);
        case ACTION: return entry_text(r.action_items[line.entry], CALL_LINE_SIZE);
        case SUMMARY: return entry_text(r.meeting_summary[line.entry], CALL_LINE_SIZE);
        case NO_VALUE: break;
    }
    return {};
}

bool below_single_print() { return get_edition() < EDITION_SINGLE_PRINT; }

}  // namespace

std::string call_report_text(const SalesCallReportRecord& report, const char* caption, bool printout) {
    std::string out;
    if (printout) out += "\n\n" + std::string(32, ' ') + "SALES CALL REPORT\n\n\n\n  Customer Name:  ";
    for (int i = 0; i < CALL_KEY_SIZE && i < NAME_MAX; i++) {
        const char c = report.key[i];
        if (c == KEY_SEPARATOR || c == '\0') break;
        if (printout && i == NAME_BREAK) out += "\n" + std::string(NAME_INDENT, ' ');
        out += c;
    }
    out += "\n";
    if (printout) out += "\n  Call Date:      ";
    out += caption;
    if (!printout) out += "\n";
    for (const PrintLine& line : PRINT_LINES) {
        const std::string value = value_of(report, line);
        if (printout) {
            out += std::string(static_cast<size_t>(line.line_ends), '\n');
            out += "  ";
            out += line.label;
            // Values start in column 19; the label without a value keeps
            // its own shorter gap.
            const size_t gap = line.source == NO_VALUE ? POTENTIAL_GAP : VALUE_COLUMN - 3 - std::strlen(line.label);
            out += std::string(gap, ' ');
            out += value;
        } else if (!value.empty()) {
            out += value + "\n";
        }
    }
    out += printout ? "\n\f" : "\n\n";
    return out;
}

bool write_crlf_text(const char* path, const char* mode, const std::string& text) {
    std::FILE* file = std::fopen(path, mode);
    if (file == nullptr) return false;
    bool ok = true;
    for (const char c : text) {
        if (c == '\n' && std::fputc('\r', file) == EOF) ok = false;
        if (std::fputc(c, file) == EOF) ok = false;
    }
    if (std::fclose(file) != 0) ok = false;
    return ok;
}

namespace {

// The report of the image written; a file that cannot be written shows the
// open-failure status and hands back, so no half file is printed or taken
// for a finished export.
void write_report(const char* path, const char* mode, bool printout) {
    set_date_from_call_date();
    call_date_title(3, 0, 0);
    module_state.edit_buffer[sizeof module_state.edit_buffer - 1] = '\0';
    const std::string text = call_report_text(call_report_state.call_report_image, module_state.edit_buffer, printout);
    if (!write_crlf_text(path, mode, text)) {
        show_db_status(DBSTAT_OPENING + CALL_REPORT_DB_NUMBER);
        sales_call_hand_back(1);
    }
}

}  // namespace

void print_call_report() {
    ModuleState& s = module_state;
    CallReportState& c = call_report_state;
    trace_event("call report print mode %d", s.mode_word);
    if (s.mode_word == MODE_EXPORT) {
        write_report(CALL_EXPORT_FILE, below_single_print() ? "ab" : "wb", false);
        show_busy_box(BUSY_CLOSE);
        s.entry_mode = 0;
        s.last_key = 0;
        return;
    }
    // The printer icon serves the report as it stands on the form; print
    // mode comes only from the launch.
    const bool from_icon = c.launch_kind != LAUNCH_KIND_PRINT;
    const bool marked = below_single_print() && !from_icon;
    c.icon_print_cancelled = 0;
    int copies = 1;
    int reports = 1;
    for (int n = 0; n < reports; n++) {
        if (n == 0) {
            fill_work_area(WORK_WHITE, 1);
            if (marked) {
                selected_reports(SELECTED_COUNT, 0);
                reports = c.print_date_count;
            }
        }
        // A mark whose report cannot be loaded is left out (nothing is
        // printed again in its place); the first report's file is still
        // started so the copies below have a file to send.
        const bool loaded = !marked || selected_reports(SELECTED_LOAD, n) == 0;
        if (loaded)
            write_report(CALL_PRINT_FILE, n == 0 ? "wb" : "ab", true);
        else if (n == 0)
            write_crlf_text(CALL_PRINT_FILE, "wb", "");
        if (n == 0) {
            if (!from_icon && check_printer_ready(PRINT_KIND_CALL_REPORT) == PRINT_GIVE_UP) sales_call_hand_back(1);
            if (below_single_print()) {
                copies = ask_copies();
                if (copies == 0 && from_icon) {
                    // No copies wanted: the print is called off and the
                    // form, with its unsaved typing, goes on.
                    c.icon_print_cancelled = 1;
                    s.entry_mode = 0;
                    s.last_key = 0;
                    return;
                }
                if (copies == 0) sales_call_hand_back(1);
            }
            show_busy_box(BUSY_PRINTING);
        }
        if (from_icon) break;
        animate_progress();
        if (!below_single_print()) break;
        gfx_fill_rect(240, 220, 500, 289, WORK_WHITE);
    }
    if (from_icon) {
        clock_wait_ticks(ICON_PRINT_WAIT_TICKS);
        draw_printer_icon(s.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
    }
    if (s.printer_flag == PRINTER_FLAG_PRINTER) print_report_copies(PRINT_KIND_CALL_REPORT, PRN_FILE_SCALLREP, copies);
    s.entry_mode = 0;
    s.last_key = 0;
}
