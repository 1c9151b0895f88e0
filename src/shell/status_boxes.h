// The database status box (a failed database call reported by one status
// code), the missing-database box, and the start-error box, which also
// serves as the small prompt box of the area code and the car mileage.
// Their names come from the program's message set (messages/message_set.h).
#pragma once

// Status codes: 10 x operation + database for the databases 1..9
// (operation 0 opening, 1 locking, 2 unlocking, 3 closing, 4 creating);
// 60, 70, 80 + operation for the help, organizer parameters and product
// databases; and the special codes below.
constexpr int DBSTAT_OPENING = 0;
constexpr int DBSTAT_LOCKING = 10;
constexpr int DBSTAT_UNLOCKING = 20;
constexpr int DBSTAT_CLOSING = 30;
constexpr int DBSTAT_CREATING = 40;
constexpr int DBSTAT_HELP_BASE = 60;
constexpr int DBSTAT_PARAMETERS_BASE = 70;
constexpr int DBSTAT_PRODUCT_BASE = 80;
constexpr int DBSTAT_PARAMETERS_OPEN = 70;
constexpr int DBSTAT_PARAMETERS_LOCK = 71;
constexpr int DBSTAT_PARAMETERS_CLOSE = 73;
constexpr int DBSTAT_DUPLICATE_CUSTOMER = 51;
constexpr int DBSTAT_DUPLICATE_DATE = 52;
constexpr int DBSTAT_INSERT_ERROR = 53;  // 53 customer name, 54 name, 55 date
constexpr int DBSTAT_INSERT_FAILED = 53;
constexpr int DBSTAT_SEARCH_ERROR = 100;
constexpr int DBSTAT_RECORD_SIZE = 101;
constexpr int DBSTAT_BLANK_FIELD = 102;  // 102 customer name, 103 date, 104 name
constexpr int DBSTAT_DATABASE_FULL = 105;
constexpr int DBSTAT_FIRST_NEXT_ERROR = 106;  // 106 first, 107 next record
constexpr int DBSTAT_NO_MOUSE_DRIVER = 150;
constexpr int DBSTAT_NO_MEMORY = 250;

// Database numbers of the missing-database box.
constexpr int MISSING_HELP = 10;
constexpr int MISSING_MONTHS = 11;

// Codes of the start-error box.
constexpr int START_ERROR_MAIN_MENU = 0;   // 1..9: that module's program
constexpr int PROMPT_AREA_CODE = 196;
constexpr int PROMPT_MILES = 197;
constexpr int PROMPT_RATE = 198;
constexpr int PROMPT_MILES_REDRAW = 199;   // the inner panel only, nothing saved
constexpr int PROMPT_CLOSE_STANDARD = 200; // restore the standard box area in place
constexpr int PROMPT_CLOSE = 201;          // restore it from (0, 0) of page 1

// The status box of a code (traced as "db status N"): modal, ends on any
// key, restores the screen.
void show_db_status(int code);

// The box of a read-only database that must exist (traced as "db missing
// N"): 10 the help database, 11 the month table.
void show_db_missing(int number);

// 0: the main menu program failed to start; 1..9: a module program did;
// both end on any key and restore the screen. 196..199 open (or redraw)
// the entry prompt and return with it up; 200 and 201 close it. Traced as
// "start error N".
void show_start_error(int code);
