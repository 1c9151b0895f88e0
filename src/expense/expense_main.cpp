// The expense program's main routine: start-up, the command-line slots,
// the three flows (edit a stored report, print the weekly report, enter a
// report) and the hand-back that ends each of them.
#include "expense_main.h"

#include "colours.h"
#include "command_line.h"
#include "expense_calls.h"
#include "expense_record.h"
#include "expense_state.h"
#include "files.h"
#include "hand_back.h"
#include "message_boxes.h"
#include "module_start.h"
#include "module_state.h"
#include "printer.h"
#include "progress.h"

namespace {

constexpr int SLOT_ACTION = 2;
constexpr int SLOT_MODE = 3;
constexpr int SLOT_MOUSE_HELP = 4;
constexpr int SLOT_PRINTER = 5;
constexpr int SLOT_POINTER = 6;
constexpr int MSG_RETURNING_EXPENSE = MSG_RETURNING_BASE + MODULE_EXPENSE;  // 20
constexpr int PRINT_KIND_EXPENSE = MODULE_EXPENSE;
constexpr int BACKED_OUT = 99;
constexpr const char* ACTION_HAND_BACK = "49";  // hand back at once

void read_slots(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    s.mode_word = command_line_number(argc, argv, SLOT_MODE);
    s.hover_help_switch = command_line_number(argc, argv, SLOT_MOUSE_HELP);
    s.printer_flag = command_line_number(argc, argv, SLOT_PRINTER);
    s.pointer_style = command_line_number(argc, argv, SLOT_POINTER);
    // Today's report becomes an ordinary new report plus a flag, so later code tests for MODE_NEW
    // only. The flag is only ever set here, so it must be cleared before this call.
    if (s.mode_word == MODE_TODAY_REPORT) {
        expense_state.today_report_flag = 1;
        s.mode_word = MODE_NEW;
    }
}

[[noreturn]] void edit_flow() {
    if (file_exists(EXPENSE_FILE) && module_state.mode_word != MODE_PRINT) show_message(MSG_LOADING_EXPENSE);
    select_report_date();
    // MODE_LEAVE after the date selection means that no report was chosen, so the form is skipped.
    if (module_state.mode_word == MODE_LEAVE) expense_hand_back(0);
    expense_form();
    expense_hand_back(0);
}

// Giving up at the printer check hands back as fatal, while backing out of the form is a normal
// return. The flag is cleared before that return.
[[noreturn]] void print_flow() {
    ModuleState& s = module_state;
    if (check_printer_ready(PRINT_KIND_EXPENSE) == PRINT_GIVE_UP) expense_hand_back(1);
    expense_form();
    if (s.back_out_flag == BACKED_OUT) {
        s.back_out_flag = 0;
        expense_hand_back(0);
    }
    fill_work_area(WORK_GREY, 1);
    // Leaving the personal information screen sets no error: MODE_LEAVE just skips the printing.
    edit_personal_info();
    if (s.mode_word != MODE_LEAVE) print_expense_report();
    expense_hand_back(0);
}

[[noreturn]] void entry_flow() {
    const int mode = module_state.mode_word;
    // The loading notice is left out for modes 10 to 20. Mode 5 shows it if the expense file
    // exists, mode 15 does not.
    if ((mode < MODE_PRINT || mode > MODE_TODAY_REPORT) && file_exists(EXPENSE_FILE))
        show_message(MSG_LOADING_EXPENSE);
    expense_form();
    expense_hand_back(0);
}

}  // namespace

void expense_main(int argc, const char* const* argv) {
    ModuleState& s = module_state;
    // The guard, the break-key traps, standalone_flag 0 and the pop-up
    // words, graphics, fonts, the fill pattern, module_id 6, parameters.
    start_module(argc, argv);
    s.expense_redated = 0;
    // Must come before read_slots, which may set this flag again.
    expense_state.today_report_flag = 0;
    s.balloon_x = 0;
    s.balloon_y = 0;
    read_slots(argc, argv);

    // The flows never return, so no else is needed: reaching the last line means that no action
    // matched, and a report is entered.
    if (command_line_equals(argc, argv, SLOT_ACTION, LAUNCH_EXPENSE_EDIT)) edit_flow();
    if (command_line_equals(argc, argv, SLOT_ACTION, LAUNCH_EXPENSE_PRINT)) print_flow();
    if (command_line_equals(argc, argv, SLOT_ACTION, ACTION_HAND_BACK)) expense_hand_back(0);
    entry_flow();
}

// The row is a local variable passed by address. That holds because this function never returns,
// so the row outlives the start of the menu program. Any nonzero fatal is passed on as 1.
void expense_hand_back(int fatal) {
    HandBackArguments row;
    make_hand_back_row(&row, MAIN_MENU_PROGRAM, MODULE_EXPENSE, 0);
    start_main_menu(MAIN_MENU_PROGRAM, &row, fatal != 0 ? 1 : 0, MSG_RETURNING_EXPENSE);
}
