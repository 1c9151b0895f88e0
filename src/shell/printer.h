// The printer: the printer flag and the status test of LPT1, the check
// made before each copy with its questions and notices, the toggle behind
// the printer icon, the printer boxes, and sending or removing a print
// file (NAME.PRN in the current directory) through the platform's printer.
//
// printer_flag (module state): 1 print to the printer; 0 print to the
// print file, which stays on disk; 2 print to the file this one time.
#pragma once

constexpr int PRINTER_FLAG_FILE = 0;
constexpr int PRINTER_FLAG_PRINTER = 1;
constexpr int PRINTER_FLAG_FILE_ONCE = 2;

// printer_icon_style.
constexpr int PRINTER_ICON_AVAILABLE = 5;
constexpr int PRINTER_ICON_NOT_AVAILABLE = 3;

// Print file kinds of print_prn_file.
constexpr int PRN_FILE_CUSTOMER = 0;
constexpr int PRN_FILE_PHONE = 1;
constexpr int PRN_FILE_ORDER_QUOTE = 2;  // ORDER or QUOTE by order_quote_kind
constexpr int PRN_FILE_PRODUCT = 3;
constexpr int PRN_FILE_FORECAST = 4;
constexpr int PRN_FILE_SCALLREP = 5;
constexpr int PRN_FILE_EXPENSE = 6;
constexpr int PRN_FILE_CALENDAR = 7;
constexpr int PRN_FILE_TICKLER = 8;
constexpr int PRN_FILE_SALES_PLAN = 9;

// Actions of print_prn_file.
constexpr int PRN_SEND = 0;
constexpr int PRN_REMOVE = 1;

// Print kinds of check_printer_ready: the module numbers (MODULE_), and
// 10 for products. The printing-to-file notice of kind k is box 19 + k.
constexpr int PRINT_KIND_PRODUCT = 10;

// Boxes of printer_box.
constexpr int PRINTER_BOX_CONNECTED = 1;        // question
constexpr int PRINTER_BOX_MAKE_AVAILABLE = 2;   // question
constexpr int PRINTER_BOX_MAKE_UNAVAILABLE = 3; // question
constexpr int PRINTER_BOX_AVAILABLE = 10;
constexpr int PRINTER_BOX_TO_FILE_BASE = 19;    // + print kind: 20..29
constexpr int PRINTER_BOX_CHECK_CONNECTION = 31;
constexpr int PRINTER_BOX_OUT_OF_PAPER = 32;
constexpr int PRINTER_BOX_NOT_AVAILABLE = 100;

// Results of check_printer_ready and print_prn_file.
constexpr int PRINT_GO_ON = 0;
constexpr int PRINT_GIVE_UP = 1;
constexpr int PRINT_SEND_FAILED = 2;  // print_prn_file: the file was not sent and stays

// The small state of the printer unit.
constexpr int PRINTER_SET_STATUSES = 8;
struct PrinterState {
    int order_quote_kind;  // 1 ORDER, 2 QUOTE (the orders and quotes module's word)
    // Statuses set in advance (for tests and trials): while any are left,
    // each status read takes the next one instead of reading LPT1.
    int set_statuses[PRINTER_SET_STATUSES];
    int set_status_count;
    int set_status_next;
    int status_reads;  // every status read, counted
};
extern PrinterState printer_state;

// The status byte of LPT1, and the status test: ready when none of 0x29 is
// set and both 0x80 and 0x10 are.
int read_printer_status();
bool printer_ready(int status);

// The name of a print file kind ("CALENDAR.PRN"); "" for an unknown kind.
const char* prn_file_name(int kind);

// Action 0 sends the print file of a kind to the printer, action 1 removes
// it. A send that fails (the file missing or unreadable, the printer
// refusing it) keeps the file, shows the printer-not-available box, sets
// printer_flag 0 and returns PRINT_SEND_FAILED; the caller's job ends as
// when the user gives up, but the file stays. PRINT_GO_ON otherwise.
int print_prn_file(int action, int kind);

// The check before each copy: PRINT_GO_ON (to the printer when
// printer_flag is 1, else to the file) or PRINT_GIVE_UP.
int check_printer_ready(int kind);

// The click or key on the printer icon (key 10: chosen from the keyboard).
void toggle_printer(int key);

// A printer box: for the question kinds 1..3 the answer (see the kinds),
// else 0.
int printer_box(int kind);

// Results of print_report_copies.
constexpr int REPORT_PRINTED = 0;   // sent and removed, or left on file by choice
constexpr int REPORT_GAVE_UP = 1;   // the user gave up: the print file is removed
constexpr int REPORT_SEND_FAILED = 2;  // a send failed: the print file stays

// The calling order of every report once NAME.PRN is written: the check
// before each copy (giving up removes the file), the send of each copy
// while printer_flag is 1, and the file removed after the last copy sent.
// With printer_flag 0 (or turned 0 by the check) the file stays.
int print_report_copies(int print_kind, int file_kind, int copies);
