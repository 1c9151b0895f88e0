// The report selection of the sales call report: the call date and key of
// a new report, or the "Select Report Menu" of a customer's reports (16 a
// page under the letters a..p) from which a report is chosen for editing
// or printing, or (editions below 200, printing) marked for one printout.
#pragma once

#include "list_marks.h"

#include <cstdint>

#include "call_report_record.h"

constexpr int REPORTS_PER_PAGE = 16;
constexpr int FIELD_SELECT_LIST = 99;
constexpr const char* SELECTION_FILE = "SCALLTMP.TDB";
constexpr const char* SELECTION_INDEX_FILE = "SCALLTMP.TDX";

// The menu's words; they live for one call of select_call_report.
struct ReportSelectState {
    // The call dates of the page on screen (MM-DD-YY), entry n under the
    // letter 'a' + n; an empty entry has no report.
    char report_date_list[REPORTS_PER_PAGE][CALL_DATE_SIZE];
    int32_t report_count;  // the customer's reports (0 when uncountable)
    bool file_missing;     // SCALLREP.TDB absent at the last page build
    bool first_page_drawn; // icons, captions and prompt bar are up
    int key_hover;         // balloon states of the key row, the bar and
    int bar_hover;         // the switches; the open row balloon's code
    int switch_hover;
    int row_balloon;
    ListMarks page_marks;  // where the walks of the customer's reports start
};

extern ReportSelectState report_select_state;

// The page shown is the one the scroll bars ask for (list_page.h).
// The ordinal (from 1) among the customer's reports of entry k (0..15) of
// page p (from 1).
int32_t report_ordinal(int page, int entry);
// Reads the dates of page p of the customer in customer_pattern into
// report_date_list; returns the number of dates. A missing SCALLREP.TDB
// gives an empty page and file_missing. A lock failure (status 15) or a
// close failure (status 35) hands back with the fatal flag.
int build_report_page(int page);
// Reads report k (0..15) of page p of the customer into the image; false
// when the file no longer holds it. Failures as above.
bool load_report_entry(int page, int entry);
