// The sales call report program's main routine: start-up, the command-line
// slots, the selection-and-form cycle and the hand-back that ends it.
#include "call_report_main.h"

#include <cstring>

#include "call_report_calls.h"
#include "call_report_record.h"
#include "call_report_state.h"
#include "call_transfer.h"
#include "command_line.h"
#include "hand_back.h"
#include "message_boxes.h"
#include "module_start.h"
#include "module_state.h"
#include "trace.h"

namespace {

constexpr int SLOT_ACTION = 2;
constexpr int SLOT_MODE = 3;
constexpr int SLOT_MOUSE_HELP = 4;
constexpr int SLOT_PRINTER = 5;
constexpr int SLOT_CUSTOMER = 6;
constexpr int SLOT_LIST = 7;
constexpr int SLOT_POINTER = 8;
constexpr int MSG_RETURNING_CALL_REPORT = MSG_RETURNING_BASE + MODULE_SALES_CALL_REPORT;  // 19
constexpr int FORM_FIRST_PAGE = 1;

// Reads the slots 3, 4, 5, 7 and 8 in that order, after the parameters
// record, so the command line wins over it (and over the 9999 that a
// missing parameters file leaves in mode_word).
void read_slots(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    s.mode_word = command_line_number(argc, argv, SLOT_MODE);
    s.hover_help_switch = command_line_number(argc, argv, SLOT_MOUSE_HELP);
    s.printer_flag = command_line_number(argc, argv, SLOT_PRINTER);
    s.slot_index = command_line_list_slot(argc, argv, SLOT_LIST);
    s.pointer_style = command_line_number(argc, argv, SLOT_POINTER);
    CallReportState& c = call_report_state;
    c.launch_kind = s.mode_word == MODE_NEW ? LAUNCH_KIND_NEW
                    : s.mode_word == MODE_EDIT ? LAUNCH_KIND_EDIT
                                               : LAUNCH_KIND_PRINT;
}

// The customer name into the key text of the chosen list slot. A longer
// name is cut to the 65 characters a report key leaves for it, and the
// blanks that travelled as the character 31 are put back.
void take_customer(int argc, const char* const* argv) {
    ListSlot& slot = module_state.list_slot_table[module_state.slot_index];
    std::memset(slot.key_text, 0, sizeof slot.key_text);
    command_line_copy(argc, argv, SLOT_CUSTOMER, slot.key_text, CUSTOMER_NAME_MAX + 1);
    restore_travel_blanks(slot.key_text, CUSTOMER_NAME_MAX);
}

bool served_mode(int mode) { return mode == MODE_NEW || mode == MODE_EDIT || mode == MODE_PRINT; }

}  // namespace

void sales_call_main(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    CallReportState& c = call_report_state;
    // The guard, the break-key traps, standalone_flag 0 and the pop-up
    // words, graphics, fonts, the fill pattern, module_id 5, parameters.
    start_module(argc, argv);
    c.print_date_count = 0;
    c.next_report_flag = 0;
    s.utility_key_caps[CONTACT_ICON_CAP_WORD] = 0;
    s.utility_key_caps[PRODUCT_ICON_CAP_WORD] = 0;
    s.balloon_x = 0;
    s.balloon_y = 0;
    read_slots(argc, argv);
    take_customer(argc, argv);

    if (command_line_equals(argc, argv, SLOT_ACTION, LAUNCH_IMPORT)) sales_call_hand_back(0);
    // Only a new report, an edit and a print are served: any other mode
    // would open a form that no key or date of a stored report fits, so it
    // hands back as an error before anything is read or written.
    if (!served_mode(s.mode_word)) {
        trace_event("call report mode %d not served", s.mode_word);
        sales_call_hand_back(1);
    }
    for (;;) {
        select_call_report();
        if (s.mode_word == MODE_LEAVE) break;
        call_report_form(FORM_FIRST_PAGE);
        if (c.next_report_flag != NEXT_REPORT) break;
        // F3 on a new report: the next new report of the same customer,
        // whose name the form has put into slot 0.
        c.next_report_flag = 0;
        s.slot_index = 0;
    }
    sales_call_hand_back(0);
}

void sales_call_hand_back(int fatal) {
    HandBackArguments row;
    make_hand_back_row(&row, MAIN_MENU_PROGRAM, MODULE_SALES_CALL_REPORT, 0);
    start_main_menu(MAIN_MENU_PROGRAM, &row, fatal != 0 ? 1 : 0, MSG_RETURNING_CALL_REPORT);
}
