// The sales call set of the sales call report program (TAVRO7): the report
// notices and errors, the product database, the contact transfer's
// not-a-participant error through the program's own routine.
#include "message_set.h"
#include "status_boxes.h"

namespace {

// Supplies the rows that show_message searches before the common ones, with name and status tables
// beside them, all gathered into one message_set. The first fitting row wins, so the limited rows
// of 312 and 317 must stand ahead of the general ones: in the expense module from EDITION_PERSONAL
// on, 312 asks for a Journal, otherwise for a Report.
const MessageRow MESSAGES[] = {
    with_beeps(notice(8, line(normal("No "), red("Reports "), normal("on"), red(" File")),
                      line(normal("for this Customer")))),
    creating(34, line(red("Sales Call Report"))),
    creating(410, line(red("Product"))),
    not_installed(304, line(red("Sales Call Report"))),
    from_edition(with_module(select_entry(312, "a ", "Journal "), MODULE_EXPENSE), EDITION_PERSONAL),
    select_entry(312, "a ", "Report "),
    hooked_error(315, HOOK_NOT_PARTICIPANT),
    with_module(error_box(317, line(red("Customer Name"), normal(" Entry")), line(normal("is Required"))),
                MODULE_CUSTOMER_LIST),
    error_box(317, line(red("Name"), normal(" Entry")), line(normal("is Required"))),
    error_box(319, line(normal("Not a"), red(" Product")), line(red("Transfer "), normal("Field"))),
    error_box(320, line(normal("Not the"), red(" Customer")), line(red("Name "), normal("Field"))),
    none_for_action_file_first(361, "Customers", "Customer Transfer"),
    none_for_action_file_first(363, "Customers", "Sales Call Reports"),
    loading_database(84, line(red("Sales Call Report"))),
    loading_menu(12, line(normal("Loading "), red("Sales Call")), line(red("Report "), normal("Customer"))),
    loading_menu(25, line(normal("Loading "), red("Sales Call")), line(red("Report "), normal("Date"))),
    returning(19, line(red("Sales Call Report"))),
    returning(99, line(red("Sales Organizer"))),
    loading_date_menu(401, line(red("Sales Call Report"))),
};

const NameRow DATABASE_NAMES[] = {
    named(5, line(red("Sales Call Report"))),
};

// The same name as in DATABASE_NAMES but with a space at its end; reword both together.
const NameRow MISSING_NAMES[] = {
    named(5, line(red("Sales Call Report "))),
};

// Each line carries its own font and y, here 17 pixels apart; NO_STATUS_LINE fills the unused
// fourth place.
const StatusRow STATUS_ROWS[] = {
    // All 99 report numbers of a customer's day taken.
    {DBSTAT_DATABASE_FULL,
     {status_line(FONT_HLV16, 131, line(red("Sales Call Report"))), status_line(FONT_HLV16, 148, line(red("Day Full"))),
      status_line(FONT_HLV16, 165, line(normal("for This Customer"))), NO_STATUS_LINE}},
    BLANK_DATE_ROW,
};

}  // namespace

// The other sets define the same name, so a program links just one of them.
const MessageSet message_set =
    message_set_of("callreport", MESSAGES, DATABASE_NAMES, MISSING_NAMES, STATUS_ROWS, 0);
