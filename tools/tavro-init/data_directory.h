// Preparing a data directory for the suite: the six fonts, the help
// database TAVHELP.TDB / TAVHELP.TDX (copied with the fonts), the organizer
// parameters database with its one record "2", and the month table
// MONTHS.TDB (the weekday of the 1st of every month of 1994..2009).
// Nothing that already exists is touched.
#pragma once

// Makes dir when needed, copies each missing font from font_dir and makes
// TAVPARAM.TDB / TAVPARAM.TDX and MONTHS.TDB / MONTHS.TDX when the record
// file is missing (an index without its record file is a failure). Messages go
// to standard error. Returns 0, or 1 after the first failure.
int prepare_data_directory(const char* dir, const char* font_dir);
