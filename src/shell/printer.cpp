// The printer flag, the LPT1 status test, the check before each copy, the
// printer icon's toggle, the printer boxes, and the sending and removing
// of print files. A print file is sent through the platform's printer
// (printer_port.h), never through a command interpreter; a send that fails
// leaves the file on disk and is reported to the user and the caller.
#include "printer.h"

#include <unistd.h>

#include "clock.h"
#include "dialog_frames.h"
#include "graphics.h"
#include "module_state.h"
#include "mouse_driver.h"
#include "overlay.h"
#include "printer_icon.h"
#include "printer_port.h"
#include "question_dialogs.h"
#include "text.h"

PrinterState printer_state;

namespace {

constexpr int PRINTER_ICON_X = 485;
constexpr int PRINTER_ICON_Y = 58;
constexpr int BOX_ICON_X = 305;  // the icon inside the available / not available boxes
constexpr int BOX_ICON_Y = 187;
constexpr int NOTICE_HOLD_TICKS = 36;

// Bits that stop a printer: out of paper or an I/O error.
constexpr int PAPER_OR_ERROR = PRINTER_PAPER_OUT | PRINTER_IO_ERROR;

const char* const PRN_FILE_NAMES[] = {
    "CUSTOMER.PRN", "PHONE.PRN", nullptr, "PRODUCT.PRN", "FORECAST.PRN",
    "SCALLREP.PRN", "EXPENSE.PRN", "CALENDAR.PRN", "TICKLER.PRN", "SALESPLN.PRN",
};

// The names of the printing-to-file notices 20..29.
const char* const TO_FILE_NAMES[] = {
    "CUSTOMER", "PHONE", nullptr, "FORECAST", "SCALLREP", "EXPENSE", "CALENDAR", "TICKLER", "SALESPLN", "PRODUCT",
};

const char* order_or_quote() {
    if (printer_state.order_quote_kind == 1) return "ORDER";
    if (printer_state.order_quote_kind == 2) return "QUOTE";
    return nullptr;
}

// A line of the printer boxes in HLV16, centred on x 320.
void box_line(int y, const TextPiece* pieces, int count) {
    use_line_font();
    draw_pieces_centred(320, y, pieces, count);
}

void box_text(int y, const char* text, int colour) {
    const TextPiece piece = {text, colour};
    box_line(y, &piece, 1);
}

// "Printer" and "Available" of the available boxes are written twice, one
// pixel apart, for a raised look: the second copy in white one pixel to the
// right. A red piece ("Not ") is written once.
void raised_pieces(int y, const TextPiece* pieces, int count) {
    use_line_font();
    int whole = 0;
    for (int i = 0; i < count; ++i) whole += text_width(pieces[i].text);
    draw_pieces_from(320, y, whole, pieces, count);
    int x = 320 - whole / 2 + 1;
    for (int i = 0; i < count; ++i) {
        if (pieces[i].colour != BOX_RED) {
            text_set_colour(BOX_WHITE, TEXT_NO_BACKGROUND);
            text_draw(x, y, pieces[i].text);
        }
        x += text_width(pieces[i].text);
    }
}

void draw_box_printer_icon(int style) {
    draw_printer_icon(style, BOX_ICON_X, BOX_ICON_Y);
}

// Two colour-9 bars across the printer icon of the not-available box.
void cross_out_icon() {
    const int x0 = BOX_ICON_X - 6, y0 = BOX_ICON_Y - 14, x1 = BOX_ICON_X + 36, y1 = BOX_ICON_Y + 22;
    for (int d = -1; d <= 1; ++d) {
        gfx_line(x0 + d, y0, x1 + d, y1, 9);
        gfx_line(x1 + d, y0, x0 + d, y1, 9);
    }
}

}  // namespace

int read_printer_status() {
    printer_state.status_reads++;
    const int count = printer_state.set_status_count < PRINTER_SET_STATUSES ? printer_state.set_status_count
                                                                            : PRINTER_SET_STATUSES;
    if (printer_state.set_status_next >= 0 && printer_state.set_status_next < count)
        return printer_state.set_statuses[printer_state.set_status_next++];
    return printer_status(PRINTER_LPT1);
}

bool printer_ready(int status) {
    return (status & (PRINTER_TIMEOUT | PRINTER_IO_ERROR | PRINTER_PAPER_OUT)) == 0 &&
           (status & (PRINTER_NOT_BUSY | PRINTER_SELECTED)) == (PRINTER_NOT_BUSY | PRINTER_SELECTED);
}

const char* prn_file_name(int kind) {
    if (kind == PRN_FILE_ORDER_QUOTE) {
        if (printer_state.order_quote_kind == 1) return "ORDER.PRN";
        if (printer_state.order_quote_kind == 2) return "QUOTE.PRN";
        return "";
    }
    if (kind < 0 || kind > PRN_FILE_SALES_PLAN) return "";
    return PRN_FILE_NAMES[kind];
}

static int printer_box_body(int kind) {
    const bool question = kind >= PRINTER_BOX_CONNECTED && kind <= PRINTER_BOX_MAKE_UNAVAILABLE;
    const bool to_file = kind >= 20 && kind <= 29;
    const bool known = question || to_file || kind == PRINTER_BOX_AVAILABLE || kind == PRINTER_BOX_NOT_AVAILABLE ||
                       kind == PRINTER_BOX_CHECK_CONNECTION || kind == PRINTER_BOX_OUT_OF_PAPER;
    if (!known) return 0;
    mouse_hide();
    save_standard_box_area();
    const bool from_field_11 = module_state.field_code == 11;
    if ((kind > 5 && !from_field_11) || (kind < 5 && from_field_11)) beep_twice();
    const bool grey = kind == PRINTER_BOX_AVAILABLE || kind == PRINTER_BOX_NOT_AVAILABLE;
    const bool action = kind < 5 || (kind >= 20 && kind <= 30);
    draw_standard_box(action ? "Action Window" : "Status Window", grey ? BOX_BODY_GREY : BOX_BODY_WHITE);

    // The pointer shows again while a question waits.
    if (question || kind == PRINTER_BOX_CHECK_CONNECTION || kind == PRINTER_BOX_OUT_OF_PAPER) mouse_show();
    int result = 0;
    switch (kind) {
    case PRINTER_BOX_CONNECTED: {
        box_text(131, "Do You Have A Printer", BOX_LINE_COLOUR);
        const TextPiece second[] = {{"Connected ", BOX_RED}, {"and", BOX_LINE_COLOUR}};
        box_line(148, second, 2);
        const TextPiece third[] = {{"Turned On ", BOX_RED}, {"?", BOX_LINE_COLOUR}};
        box_line(165, third, 2);
        result = ask_choice(ASK_YES_NO, 30) == CHOICE_SECOND ? 0 : 1;
        break;
    }
    case PRINTER_BOX_MAKE_AVAILABLE:
    case PRINTER_BOX_MAKE_UNAVAILABLE: {
        box_text(137, "Make", BOX_LINE_COLOUR);
        const TextPiece second[] = {
            {"Printer ", BOX_LINE_COLOUR},
            {kind == PRINTER_BOX_MAKE_AVAILABLE ? "Available" : "Unavailable", BOX_RED},
            {" ?", BOX_LINE_COLOUR},
        };
        box_line(159, second, 3);
        const bool yes = ask_choice(ASK_YES_NO, 30) != CHOICE_SECOND;
        result = kind == PRINTER_BOX_MAKE_AVAILABLE ? (yes ? 1 : 0) : (yes ? 0 : 1);
        break;
    }
    case PRINTER_BOX_AVAILABLE: {
        const TextPiece first[] = {{"Printer", BOX_LINE_COLOUR}};
        raised_pieces(131, first, 1);
        const TextPiece second[] = {{"Available", BOX_LINE_COLOUR}};
        raised_pieces(148, second, 1);
        draw_box_printer_icon(PRINTER_ICON_AVAILABLE);
        clock_wait_ticks(NOTICE_HOLD_TICKS);
        break;
    }
    case PRINTER_BOX_NOT_AVAILABLE: {
        const TextPiece first[] = {{"Printer", BOX_LINE_COLOUR}};
        raised_pieces(131, first, 1);
        const TextPiece second[] = {{"Not ", BOX_RED}, {"Available", BOX_LINE_COLOUR}};
        raised_pieces(148, second, 2);
        draw_box_printer_icon(PRINTER_ICON_NOT_AVAILABLE);
        cross_out_icon();
        clock_wait_ticks(NOTICE_HOLD_TICKS);
        break;
    }
    case PRINTER_BOX_CHECK_CONNECTION: {
        box_text(131, "Make Sure Printer", BOX_LINE_COLOUR);
        const TextPiece second[] = {{"is ", BOX_LINE_COLOUR}, {"Properly Connected", BOX_RED}};
        box_line(148, second, 2);
        const TextPiece third[] = {{"and ", BOX_LINE_COLOUR}, {"On-line", BOX_RED}};
        box_line(165, third, 2);
        ask_choice(ASK_ANY_KEY, 30);
        break;
    }
    case PRINTER_BOX_OUT_OF_PAPER:
        box_text(137, "Printer", BOX_LINE_COLOUR);
        box_text(159, "Out of Paper", BOX_RED);
        ask_choice(ASK_ANY_KEY, 30);
        break;
    default: {  // 20..29: printing to file
        const char* stem = kind == 22 ? order_or_quote() : TO_FILE_NAMES[kind - 20];
        char name[16] = "";
        if (stem != nullptr) {
            size_t i = 0;
            for (; stem[i] != '\0' && i < 8; ++i) name[i] = stem[i];
            const char* ext = ".PRN";
            for (size_t j = 0; ext[j] != '\0'; ++j) name[i++] = ext[j];
            name[i] = '\0';
        }
        box_text(131, "Printing to File", BOX_LINE_COLOUR);
        box_text(148, name, BOX_RED);
        draw_please_wait(70);
        wait_hourglass();
        clock_wait_ticks(NOTICE_HOLD_TICKS);
        break;
    }
    }
    if (question || kind == PRINTER_BOX_CHECK_CONNECTION || kind == PRINTER_BOX_OUT_OF_PAPER) mouse_hide();
    restore_standard_box_area();
    mouse_show();
    return result;
}

// The box keeps the screen's editing context (overlay.h).
int printer_box(int kind) {
    Overlay kept;
    overlay_begin(kept);
    const int result = printer_box_body(kind);
    overlay_end(kept);
    return result;
}

int print_prn_file(int action, int kind) {
    const char* name = prn_file_name(kind);
    if (action == PRN_REMOVE) {
        if (name[0] != '\0') unlink(name);  // a file already gone is fine
        return PRINT_GO_ON;
    }
    if (action != PRN_SEND) return PRINT_GO_ON;
    if (name[0] != '\0' && printer_send_file(PRINTER_LPT1, name) == 0) return PRINT_GO_ON;
    // Not sent: the file stays for the user to print later.
    module_state.printer_flag = PRINTER_FLAG_FILE;
    module_state.printer_icon_style = PRINTER_ICON_NOT_AVAILABLE;
    printer_box(PRINTER_BOX_NOT_AVAILABLE);
    return PRINT_SEND_FAILED;
}

static int check_printer_ready_body(int kind) {
    if (module_state.printer_flag == PRINTER_FLAG_FILE_ONCE) {
        module_state.printer_flag = PRINTER_FLAG_FILE;
        printer_box(PRINTER_BOX_TO_FILE_BASE + kind);
        return PRINT_GO_ON;
    }
    int status = read_printer_status();
    if ((status & PAPER_OR_ERROR) != 0) {
        printer_box(PRINTER_BOX_OUT_OF_PAPER);
        status = read_printer_status();
        if ((status & PAPER_OR_ERROR) != 0) {
            module_state.printer_flag = PRINTER_FLAG_FILE;
            return PRINT_GIVE_UP;
        }
        module_state.printer_flag = PRINTER_FLAG_PRINTER;
        return PRINT_GO_ON;
    }
    if (printer_ready(status)) return PRINT_GO_ON;
    printer_box(PRINTER_BOX_NOT_AVAILABLE);
    module_state.printer_flag = printer_box(PRINTER_BOX_MAKE_AVAILABLE);
    if (module_state.printer_flag == PRINTER_FLAG_PRINTER) {
        if (printer_ready(read_printer_status())) return PRINT_GO_ON;
        printer_box(PRINTER_BOX_NOT_AVAILABLE);
        module_state.printer_flag = PRINTER_FLAG_FILE;
        printer_box(PRINTER_BOX_CHECK_CONNECTION);
        return PRINT_GIVE_UP;
    }
    printer_box(PRINTER_BOX_TO_FILE_BASE + kind);
    return PRINT_GO_ON;
}

// The box keeps the screen's editing context (overlay.h).
int check_printer_ready(int kind) {
    Overlay kept;
    overlay_begin(kept);
    const int result = check_printer_ready_body(kind);
    overlay_end(kept);
    return result;
}

static void toggle_printer_body(int key) {
    constexpr int KEYBOARD = 10;
    // The pointer is hidden only while the icon is drawn, so that it shows
    // during the questions on the way.
    beep_twice();
    int& flag = module_state.printer_flag;
    if (flag == PRINTER_FLAG_FILE)
        flag = printer_box(PRINTER_BOX_MAKE_AVAILABLE);
    else if (flag == PRINTER_FLAG_PRINTER)
        flag = printer_box(PRINTER_BOX_MAKE_UNAVAILABLE);
    // A printer the user chose to have is checked; one the user turned
    // down stays off whatever its status.
    if (flag != PRINTER_FLAG_FILE) flag = printer_ready(read_printer_status()) ? PRINTER_FLAG_PRINTER : PRINTER_FLAG_FILE;
    if (flag == PRINTER_FLAG_PRINTER) {
        printer_box(PRINTER_BOX_AVAILABLE);
        if (key != KEYBOARD && (module_state.field_code == 371 || module_state.field_code == 372))
            printer_box(PRINTER_BOX_AVAILABLE);
        module_state.printer_icon_style = PRINTER_ICON_AVAILABLE;
    } else {
        printer_box(PRINTER_BOX_NOT_AVAILABLE);
        if (key != KEYBOARD) printer_box(PRINTER_BOX_CHECK_CONNECTION);
        module_state.printer_icon_style = PRINTER_ICON_NOT_AVAILABLE;
    }
    mouse_hide();
    draw_printer_icon(module_state.printer_icon_style, PRINTER_ICON_X, PRINTER_ICON_Y);
    mouse_show();
}

// The box keeps the screen's editing context (overlay.h).
void toggle_printer(int key) {
    Overlay kept;
    overlay_begin(kept);
    toggle_printer_body(key);
    overlay_end(kept);
}

int print_report_copies(int print_kind, int file_kind, int copies) {
    for (int copy = 0; copy < copies; ++copy) {
        if (check_printer_ready(print_kind) == PRINT_GIVE_UP) {
            print_prn_file(PRN_REMOVE, file_kind);
            return REPORT_GAVE_UP;
        }
        // Turned to the file by the check: the report stays on disk.
        if (module_state.printer_flag != PRINTER_FLAG_PRINTER) return REPORT_PRINTED;
        if (print_prn_file(PRN_SEND, file_kind) == PRINT_SEND_FAILED) return REPORT_SEND_FAILED;
    }
    if (copies > 0) print_prn_file(PRN_REMOVE, file_kind);
    return REPORT_PRINTED;
}
