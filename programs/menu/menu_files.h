// The data files the main menu reads: the printer flag of the organizer
// parameters record, and the customer names offered for a launch.
#pragma once

#include <string>
#include <vector>

// The printer flag of record "2" of TAVPARAM.TDB; -1 when the database is
// missing or the record cannot be read, -2 when the database is refused
// as damaged.
int read_printer_flag();

// Writes a new printer flag into record "2", keeping the rest of the
// record. Returns 0, or -1 when the database cannot be written.
int save_printer_flag(int flag);

// The customer names of CUSTOMER.TDB in key order, at most `limit` of
// them; empty when the file is missing or cannot be read. `*damaged` tells
// that the file is there but could not be read whole (no name is given
// then, not a part of the list).
std::vector<std::string> read_customer_names(size_t limit, bool* damaged);

// The accounts with a forecast of this type (1 account, 2 account and
// product) stored in FORECAST.TDB for the fiscal year (1..16), each once,
// in key order, at most `limit`; empty when there is none or the file
// cannot be read, with `*damaged` as for read_customer_names.
std::vector<std::string> read_forecast_accounts(int forecast_type, int year_index, size_t limit,
                                                bool* damaged);
