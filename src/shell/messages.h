// The numbered boxes that the start-up and the hand-back show: message
// boxes by message number, database status boxes by status code, and the
// start-error box.
#pragma once

// Draws and runs message box `number`; a progress notice (Creating, Loading,
// Returning To) returns at once with the box still up.
void show_message(int number);

// The database status box of a status code (10 x operation + database).
void show_db_status(int code);

// The start-error box: 0 the main menu program failed to start. Closed by
// any key.
void show_start_error(int code);

// Database status codes of the organizer parameters database.
constexpr int DBSTAT_PARAMETERS_OPEN = 70;
constexpr int DBSTAT_PARAMETERS_LOCK = 71;
constexpr int DBSTAT_PARAMETERS_CLOSE = 73;
constexpr int DBSTAT_INSERT_FAILED = 53;
