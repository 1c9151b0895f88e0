// Forecast reports and exports: FORECAST.PRN (one page per report, ending
// with a form feed) and FORECAST.TXT, both written with CR LF line ends.
//
// FORECAST.PRN, one page (lines shown without their CR LF; "_n" stands
// for n blanks; pad(S) is 14 - length(S) blanks):
//   (2 empty lines)
//   _24 (_19 type 2, _18 types 3/4) + "  " (this forecast) or "TOTAL "
//       + "ACCOUNT" / "ACCOUNT-PRODUCT" / "PRODUCT" / "PRODUCT CATEGORY"
//       + " SALES FORECAST REPORT"
//   (2 empty lines)
//   not on a totals page:
//     types 1, 2: _2 "Customer Name:" _6 name (the key up to its first DEL,
//       at most 70 characters; from the 61st on, a line end and _21 first)
//     type 2:     _2 "Product:" _12 description / _2 "Model Number:" _7 model
//     type 3:     (empty) / _2 "Product:" _12 description /
//                 _2 "Model Number:" _7 model (the key up to its first DEL)
//     type 4:     (empty) / _2 "Product Category:" _3 category
//   (empty) / _2 "Fiscal Year:" _8 first year / (2 empty lines)
//   _32 "MONTHLY FORECAST" / (empty)
//   12 x: _10 "January:" and blanks to 24 characters, "$ " pad(S) S / (empty)
//   (empty; 2 for types 3/4) / _31 "QUARTERLY FORECAST" / (empty)
//   4 x: _10 "Q1:" _21 "$ " pad(S) S / (empty)
//   (2 empty lines) / _34 "YEAR FORECAST" / (empty)
//   _10 "Year:" _19 "$ " pad(S) S / (empty)
//   _10 first year " Quota:" _13 then "$ " pad(Q) Q, or "Not Entered" / (empty)
//   _10 "Percentage of Quota:" then _5 pad(P) P "%", or _4 "Not Applicable"
//   form feed
// Month names follow the fiscal start. A totals page (scopes 50 and 60)
// carries the sums of every matching forecast.
//
// FORECAST.TXT: types 1, 2 the name (types 2: description, model), types 3,
// 4 an empty line (type 3: the model); the first year, "MONTHLY FORECAST",
// 12 month amounts, "QUARTERLY FORECAST", 4 quarter amounts, "YEAR
// FORECAST", the year amount, 3 empty lines.
#pragma once

constexpr const char* FORECAST_PRINT_FILE = "FORECAST.PRN";
constexpr const char* FORECAST_EXPORT_FILE = "FORECAST.TXT";

// Report scopes (report_scope, the command line's scope times ten).
constexpr int SCOPE_THIS_FORECAST = 10;
constexpr int SCOPE_EVERY_YEAR = 20;
constexpr int SCOPE_YEAR_FORECASTS = 30;
constexpr int SCOPE_FROM_YEAR = 40;
constexpr int SCOPE_YEAR_TOTALS = 50;
constexpr int SCOPE_EVERY_YEAR_TOTALS = 60;

// The message boxes of a report or export file that could not be written.
constexpr int MSG_PRINT_FILE_NOT_WRITTEN = 441;
constexpr int MSG_EXPORT_FILE_NOT_WRITTEN = 442;

// The words of a print run or an export.
struct ForecastReportState {
    int copies;        // copies to send; set by the first report of a run
    int reports;       // reports written in this run
    int icon_print;    // 1 while the printer icon's print writes its report
    int write_failed;  // 1 after the last report or export could not be written
};
extern ForecastReportState forecast_report_state;

// A report's or an export's text, lines ending "\n" (NUL-ended; what
// does not fit is left out, which no report comes near).
constexpr int REPORT_TEXT_SIZE = 8192;
struct ReportText {
    char bytes[REPORT_TEXT_SIZE];
    int length;
};

// The page of the forecast in the record buffer (or of the grand totals
// for scopes 50 and 60), the quota text as stored.
void forecast_report_page(const char* quota, ReportText* out);
// The export text of the forecast in the record buffer.
void forecast_export_text(ReportText* out);
// The page written when nothing matched a print run.
void forecast_not_on_file_page(ReportText* out);

// Writes text to path (fopen mode "wb" or "ab") with every "\n" as CR LF;
// false when the file could not be opened or written.
bool write_forecast_text(const char* path, const char* mode, const ReportText& text);

// True when a stored key (key_size bytes, NUL-ended or full) belongs to
// the print run of this type and scope in fiscal year year_index; account
// is the account name, product the picked model number or category name.
bool forecast_report_key_matches(const char* key, int key_size, int type, int scope, int year_index,
                                 const char* account, const char* product);

// The fiscal year index of a stored key by its year letter; 0 when it has none.
int forecast_key_year_index(const char* key, int key_size);

// The send of FORECAST.PRN after a print run: each copy while the printer
// flag is 1, then the file removed; with flag 0 the file stays.
void send_forecast_print_file(int copies);
