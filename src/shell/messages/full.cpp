// The full set of the expense program and the stand-alone calendar and
// tickler programs (TAVRO8, TAVRO9, TAVRO10): every message and the fullest
// name tables, the expense wording by edition, and the lines that the
// module program draws itself (420..425, 314, 315).
#include "message_set.h"

namespace {

// Gives show_message its widest choice of rows, searched in order before the common ones, and
// joins them with the name and status tables in one message_set. Where a common row has an empty
// name, as for 6 or 32, the row here replaces it with the named one. Rows of one number are told
// apart by module, edition or answer_word, and the limited ones must come first: 317 reads
// "Customer Name Entry" in the customer list and "Name Entry" elsewhere. 8, 110 and 700 lie
// outside the ranges that beep by number, so their sound depends on with_beeps.
const MessageRow MESSAGES[] = {
    with_beeps(notice(8, line(normal("No "), red("Reports "), normal("on"), red(" File")),
                      line(normal("for this Customer")))),
    with_beeps(notice(110, line(normal("No "), red("Orders "), normal("Filed")), line(normal("for this Customer")))),
    with_answer(row(655, LAYOUT_QUESTION_THREE, END_YES_NO, line(normal("Report "), normal("for this Date")),
                    line(normal("Already in Database")),
                    line(red("Replace This "), normal("Report "), normal("?"))),
                83),
    with_beeps(notice(700, line(normal("Select an "), red("Expense")), line(red("Type "), normal("to Delete")))),

    creating(6, line(red("Sales Cycle Planner"))),
    creating(32, line(red("Orders & Quotes"))),
    creating(33, line(red("Sales Forecaster"))),
    creating(34, line(red("Sales Call Report"))),
    below_edition(creating(35, line(red("Expense Report"))), EDITION_PERSONAL),
    from_edition(creating(35, line(red("Expense Manager"))), EDITION_PERSONAL),
    creating(410, line(red("Product"))),
    creating(510, line(red("Organizer Parameters"))),

    not_installed(302, line(red("Orders & Quotes"))),
    not_installed(303, line(red("Sales Forecaster"))),
    not_installed(304, line(red("Sales Call Report"))),
    below_edition(not_installed(305, line(red("Expense Report"))), EDITION_PERSONAL),
    from_edition(not_installed(305, line(red("Expense Manager"))), EDITION_PERSONAL),
    not_installed(308, line(red("Sales Cycle Planner"))),

    select_entry(311, "an ", "Order "),
    from_edition(with_module(select_entry(312, "a ", "Journal "), MODULE_EXPENSE), EDITION_PERSONAL),
    select_entry(312, "a ", "Report "),
    hooked_error(314, HOOK_ERROR_314),
    hooked_error(315, HOOK_ERROR_315),
    with_module(error_box(317, line(red("Customer Name"), normal(" Entry")), line(normal("is Required"))),
                MODULE_CUSTOMER_LIST),
    error_box(317, line(red("Name"), normal(" Entry")), line(normal("is Required"))),
    error_box(318, line(red("Order Number"), normal(" Entry")), line(normal("is Required"))),
    error_box(319, line(normal("Not a"), red(" Product")), line(red("Transfer "), normal("Field"))),
    error_box(320, line(normal("Not the"), red(" Customer")), line(red("Name "), normal("Field"))),
    with_hook(row(420, LAYOUT_EMPTY, END_NOTICE), HOOK_RANGE),
    with_hook(row(421, LAYOUT_EMPTY, END_NOTICE), HOOK_RANGE),
    with_hook(row(422, LAYOUT_EMPTY, END_NOTICE), HOOK_RANGE),
    with_hook(row(423, LAYOUT_EMPTY, END_NOTICE), HOOK_RANGE),
    with_hook(row(424, LAYOUT_EMPTY, END_NOTICE), HOOK_RANGE),
    with_hook(row(425, LAYOUT_EMPTY, END_NOTICE), HOOK_RANGE),

    below_edition(with_module(none_on_file(364, line(normal("No "), red("Expense "), red("Reports"))), MODULE_EXPENSE),
                  EDITION_PERSONAL),
    from_edition(with_module(none_on_file(364, line(normal("No "), red("Expense "), red("Journals"))), MODULE_EXPENSE),
                 EDITION_PERSONAL),
    none_for_action(360, "Customers", "Forecasts"),
    none_for_action_file_first(361, "Customers", "Customer Transfer"),
    none_for_action(362, "Customers", "Orders"),
    none_for_action_file_first(363, "Customers", "Sales Call Reports"),

    loading_database(83, line(red("Sales Forecaster"))),
    loading_database(84, line(red("Sales Call Report"))),
    below_edition(loading_database(85, line(red("Expense Report"))), EDITION_PERSONAL),
    from_edition(loading_database(85, line(red("Expense Manager"))), EDITION_PERSONAL),
    loading_database(89, line(red("Orders & Quotes"))),
    loading_menu(10, line(normal("Loading "), red("Orders & Quotes")), line(normal("Customer"))),
    loading_menu(11, line(normal("Loading "), red("Sales Forecaster")), line(normal("Customer"))),
    loading_menu(12, line(normal("Loading "), red("Sales Call")), line(red("Report "), normal("Customer"))),
    below_edition(loading_menu(13, line(normal("Loading "), red("Expense ")), line(red("Report "), normal("Date"))),
                  EDITION_PERSONAL),
    from_edition(loading_menu(13, line(normal("Loading "), red("Expense ")), line(red("Manager "), normal("Date"))),
                 EDITION_PERSONAL),
    loading_menu(25, line(normal("Loading "), red("Sales Forecaster")), line(normal("Date"))),
    loading_menu(96, line(normal("Loading "), red("Sales Cycle")), line(red("Planner "), normal("Customer"))),

    returning(15, line(red("Customer List"))),
    returning(16, line(red("Phone List"))),
    returning(17, line(red("Order "), red("Manager"))),
    returning(406, line(red("Quote "), red("Manager"))),
    returning(407, line(red("Product "), red("Manager"))),
    returning(18, line(red("Sales Forecaster"))),
    returning(19, line(red("Sales Call Report"))),
    below_edition(returning(20, line(red("Expense Report"))), EDITION_PERSONAL),
    from_edition(returning(20, line(red("Expense Manager"))), EDITION_PERSONAL),
    returning(97, line(red("Sales Cycle Planner"))),
    returning(99, line(red("Sales TAVRO Organizer"))),
    loading_date_menu(400, line(red("Orders & Quotes"))),
    loading_date_menu(401, line(red("Sales Call Report"))),
    below_edition(loading_date_menu(402, line(red("Expense Report"))), EDITION_PERSONAL),
    from_edition(loading_date_menu(402, line(red("Expense Manager"))), EDITION_PERSONAL),
    loading_date_menu(405, line(red("Sales Cycle Planner"))),
};

// Names by number, for boxes that put a name into a fixed wording. 6 is held twice, split at
// EDITION_PERSONAL into Report and Manager, the same split as in the message rows for 35, 305, 85,
// 13, 20 and 402, so a new wording for one edition has to be carried through all of these. 7 and 8
// have no entry here.
const NameRow DATABASE_NAMES[] = {
    named(3, line(red("Orders & Quotes"))),
    named(4, line(red("Sales Forecaster"))),
    named(5, line(red("Sales Call Report"))),
    name_below_edition(6, EDITION_PERSONAL, line(red("Expense "), red("Report"))),
    name_from_edition(6, EDITION_PERSONAL, line(red("Expense "), red("Manager"))),
    named(9, line(red("Sales Cycle Planner"))),
};

// Holds the same numbers and the same edition split as DATABASE_NAMES, and the wording differs
// only by the space that ends each name. Pieces carry their own spacing, as "Expense " before
// "Report " shows, so keep that space when rewording, and add or rename an entry in both tables
// together.
const NameRow MISSING_NAMES[] = {
    named(3, line(red("Orders & Quotes "))),
    named(4, line(red("Sales Forecaster "))),
    named(5, line(red("Sales Call Report "))),
    name_below_edition(6, EDITION_PERSONAL, line(red("Expense "), red("Report "))),
    name_from_edition(6, EDITION_PERSONAL, line(red("Expense "), red("Manager "))),
    named(9, line(red("Sales Cycle Planner "))),
};

// Unlike a message row, which names a layout, a status row gives each line its own font and y, so
// moving a line here affects no other box. There are four places for lines: 105 uses three, 17
// pixels apart at 131, 148 and 165, and closes with NO_STATUS_LINE. 150 needs all four, so it
// starts higher, at 128, and sets its last two lines in FONT_BIT5X8 only 10 pixels apart, at 162
// and 172.
const StatusRow STATUS_ROWS[] = {
    BLANK_CUSTOMER_NAME_ROW,
    BLANK_DATE_ROW,
    BLANK_NAME_ROW,
    {105,
     {status_line(FONT_HLV16, 131, line(red("Orders & Quotes"))),
      status_line(FONT_HLV16, 148, line(red("Database Full"))),
      status_line(FONT_HLV16, 165, line(normal("for This Customer"))), NO_STATUS_LINE}},
    {150,
     {status_line(FONT_HLV16, 128, line(red("Error"))),
      status_line(FONT_HLV16, 143, line(normal("Mouse Driver Missing"))),
      status_line(FONT_BIT5X8, 162, line(normal("Install Mouse Driver in MS-DOS"))),
      status_line(FONT_BIT5X8, 172, line(normal("PATH and restart application")))}},
};

}  // namespace

// The one object through which the boxes reach the tables above, which are themselves private to
// this unit. The callreport and forecaster sets define the same name, so a program links exactly
// one set, and that choice decides its wording without any test at run time. A number that neither
// this set nor the common rows hold still opens a box, but with no lines in it.
const MessageSet message_set =
    message_set_of("full", MESSAGES, DATABASE_NAMES, MISSING_NAMES, STATUS_ROWS, 1);
