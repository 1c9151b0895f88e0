// The printout and the export of a sales call report: the text of one
// report, written to SCALLREP.PRN (printout) or SCALLREP.TXT (export) with
// CR LF line ends, and the printout sent to the printer.
//
// SCALLREP.PRN, per report (lines shown without their CR LF):
//   2 empty lines, 32 spaces "SALES CALL REPORT", 3 empty lines
//   "  Customer Name:  " name (a name over 60 characters goes on after a
//                       line end and 20 spaces)
//   empty line, "  Call Date:      " date caption
//   23 labelled lines (table in call_report_print.cpp), values in column 19
//   empty line, form feed
// SCALLREP.TXT, per report: the name, the date caption, each non-empty
// value on a line of its own, then two empty lines.
#pragma once

#include <string>

#include "call_report_record.h"

constexpr const char* CALL_PRINT_FILE = "SCALLREP.PRN";
constexpr const char* CALL_EXPORT_FILE = "SCALLREP.TXT";

// The text of one report (lines end "\n"; the file gets CR LF), printout
// or export, with the date caption given.
std::string call_report_text(const SalesCallReportRecord& report, const char* caption, bool printout);

// Writes text to file with each "\n" as CR LF; false when a write failed.
bool write_crlf_text(const char* path, const char* mode, const std::string& text);
