// The reports marked for one printout, in SCALLTMP.TDB.
//
// SelectedReportRecord, 81 bytes, 2 fields, both key type 24 (string):
//   offset  size  field
//   0       7     0 counter: decimal text "0", "1", "2" ... + NUL; indexed,
//                   unique, index file SCALLTMP.TDX
//   7       74    1 report key of the marked report (see
//                   call_report_record.h)
// The file holds only the marks of the current print selection.
#pragma once

#include <cstddef>

constexpr const char* MARKS_FILE = "SCALLTMP.TDB";
constexpr const char* MARKS_INDEX_FILE = "SCALLTMP.TDX";
constexpr int MARK_COUNTER_SIZE = 7;
constexpr int MARK_KEY_SIZE = 74;
constexpr int MARKS_FIELD_COUNT = 2;
// Answers of selected_reports besides 0 and SELECTED_IS_MARKED.
constexpr int SELECTED_FAILED = 5;
constexpr int SELECTED_NOW_EMPTY = -1;

struct SelectedReportRecord {
    char counter[MARK_COUNTER_SIZE];
    char report_key[MARK_KEY_SIZE];
};
static_assert(sizeof(SelectedReportRecord) == 81);
static_assert(offsetof(SelectedReportRecord, report_key) == 7);

struct SelectedReportsState {
    SelectedReportRecord selected_report_image;
};
extern SelectedReportsState selected_reports_state;
