// The data files the main menu reads: the printer flag of the organizer
// parameters record, and the customer names offered for a launch.
#pragma once

#include <string>
#include <vector>

// The printer flag of record "2" of TAVPARAM.TDB; -1 when the database or
// the record cannot be read.
int read_printer_flag();

// Writes a new printer flag into record "2", keeping the rest of the
// record. Returns 0, or -1 when the database cannot be written.
int save_printer_flag(int flag);

// The customer names of CUSTOMER.TDB in key order, at most `limit` of
// them; empty when the file is missing or cannot be read.
std::vector<std::string> read_customer_names(size_t limit);
