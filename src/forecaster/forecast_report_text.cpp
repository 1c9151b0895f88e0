// The texts of FORECAST.PRN and FORECAST.TXT (layouts in forecast_report.h)
// and the CR LF writer both go through.
#include <cstdio>
#include <cstring>

#include "forecast_grid.h"
#include "forecast_report.h"
#include "forecaster.h"
#include "module_state.h"

namespace {

// Builds the page, export and "not on file" texts in memory and writes them to disk. Each builder
// empties its ReportText with start and then appends in reading order through put, blanks, padded
// and field_text. Amounts come from the record buffer, or on a totals page from the grand totals
// in forecaster_state; report_scope and forecast_type in module_state choose the layout and must
// be set beforehand. The builders end lines with "\n" alone, because write_forecast_text adds the
// CR.
constexpr char DEL = 127;
constexpr int NAME_MAX = 70;         // characters of the name a report shows
constexpr int NAME_LINE_BREAK = 60;  // the name goes on after this many on the next line
constexpr int MODEL_MAX = 15;
constexpr int CATEGORY_MAX = 30;
constexpr int AMOUNT_COLUMN = 14;    // amounts stand right-aligned in 14 columns
constexpr int MONTH_NAME_FIELD = 24;
// Size of the buffers handed to month_text, quarter_text and year_text, which fill them up to this
// limit.
constexpr int AMOUNT_TEXT_SIZE = 32;

// In calendar order from January, to be indexed with fiscal_calendar_month. The one blank at the
// end of each name is counted in its width.
const char* const MONTH_NAMES[12] = {"January ", "February ", "March ",     "April ",   "May ",      "June ",
                                     "July ",    "August ",   "September ", "October ", "November ", "December "};

void put(ReportText* out, char c) {
    // Keeps one byte free for the NUL: at length 8191 further characters are dropped and the text
    // stays ended.
    if (out->length + 1 < REPORT_TEXT_SIZE) out->bytes[out->length++] = c;
    out->bytes[out->length] = 0;
}

void put(ReportText* out, const char* text) {
    for (int i = 0; text[i] != 0; i++) put(out, text[i]);
}

void blanks(ReportText* out, int n) {
    for (int i = 0; i < n; i++) put(out, ' ');
}

// An amount right-aligned in its 14 columns.
void padded(ReportText* out, const char* amount) {
    // "1234.50" has 7 characters and gets 7 blanks. An amount of 14 or more gets none, since
    // blanks writes nothing for zero or less, and is put out whole.
    blanks(out, AMOUNT_COLUMN - static_cast<int>(std::strlen(amount)));
    put(out, amount);
}

// A field's text up to its NUL, the end of the field, a DEL or max characters.
void field_text(ReportText* out, int field, int max) {
    // A full field has no NUL, hence the size limit. The stop at DEL means that a key field yields
    // just its first part.
    const char* text = forecast_field(field);
    const int size = forecast_field_size(field);
    for (int i = 0; i < size && i < max && text[i] != 0 && text[i] != DEL; i++) put(out, text[i]);
}

void start(ReportText* out) {
    // Needed before the first put: the report buffers are static and still hold the page before.
    out->length = 0;
    out->bytes[0] = 0;
}

bool totals_page() {
    const int scope = module_state.report_scope;
    return scope == SCOPE_YEAR_TOTALS || scope == SCOPE_EVERY_YEAR_TOTALS;
}

bool product_type() {
    const int type = module_state.forecast_type;
    return type == FORECAST_TYPE_PRODUCT || type == FORECAST_TYPE_CATEGORY;
}

// A stored amount text up to its NUL or the end of its field.
void copy_amount(const char* text, int size, char* out) {
    // out needs room for size + 1 characters, or for AMOUNT_TEXT_SIZE if that is less. The first
    // year's short buffer relies on this.
    int i = 0;
    for (; i < size && i + 1 < AMOUNT_TEXT_SIZE && text[i] != 0; i++) out[i] = text[i];
    out[i] = 0;
}

// The amount texts a page or an export shows: a month that does not begin
// printably is "0.00"; a totals page shows the grand totals.
void month_text(int m, bool totals, char* out) {
    if (totals) {
        format_amount(forecaster_state.report_month_totals[m], out, AMOUNT_TEXT_SIZE);
        return;
    }
    const char* text = forecast_month_text(m);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first < ' ' || first > '~')
        std::snprintf(out, AMOUNT_TEXT_SIZE, "0.00");
    else
        copy_amount(text, MONTH_AMOUNT_SIZE, out);
}

// Unlike a month, a stored quarter is copied without a test of its first character, so an empty
// one prints as blanks after the "$".
void quarter_text(int q, bool totals, char* out) {
    if (totals)
        format_amount(forecaster_state.report_quarter_totals[q], out, AMOUNT_TEXT_SIZE);
    else
        copy_amount(forecast_quarter_text(q), QUARTER_AMOUNT_SIZE, out);
}

void year_text(bool totals, char* out) {
    if (totals)
        format_amount(forecaster_state.report_year_total, out, AMOUNT_TEXT_SIZE);
    else
        copy_amount(forecast_field(FORECAST_YEAR_FIELD), YEAR_AMOUNT_SIZE, out);
}

void title(ReportText* out) {
    const int type = module_state.forecast_type;
    if (product_type())
        blanks(out, 18);
    else
        blanks(out, type == FORECAST_TYPE_ACCOUNT ? 24 : 19);
    // Scopes 20 to 40 also get "TOTAL", though each of their pages shows a single forecast.
    put(out, module_state.report_scope == SCOPE_THIS_FORECAST ? "  " : "TOTAL ");
    if (product_type()) {
        put(out, "PRODUCT");
        if (type == FORECAST_TYPE_CATEGORY) put(out, " CATEGORY");
    } else {
        put(out, "ACCOUNT");
        if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) put(out, "-PRODUCT");
    }
    put(out, " SALES FORECAST REPORT\n");
}

// The same field means different things by type. The key begins with the model in product
// forecasts and with the customer in account ones, while the name field holds the category in type
// 4 and the model in type 2.
void name_lines(ReportText* out) {
    const int type = module_state.forecast_type;
    if (type == FORECAST_TYPE_PRODUCT) {
        put(out, "\n  Product:");
        blanks(out, 12);
        field_text(out, FORECAST_PRODUCT_FIELD, PRODUCT_NAME_SIZE);
        put(out, "\n  Model Number:");
        blanks(out, 7);
        field_text(out, FORECAST_KEY_FIELD, MODEL_MAX);
        put(out, '\n');
        return;
    }
    if (type == FORECAST_TYPE_CATEGORY) {
        put(out, "\n  Product Category:");
        blanks(out, 3);
        field_text(out, FORECAST_NAME_FIELD, CATEGORY_MAX);
        put(out, '\n');
        return;
    }
    put(out, "  Customer Name:");
    blanks(out, 6);
    const char* key = forecast_field(FORECAST_KEY_FIELD);
    const int size = forecast_field_size(FORECAST_KEY_FIELD);
    for (int i = 0; i < NAME_MAX && i < size; i++) {
        // The name goes on under itself past the 60th character (also when it ends there).
        if (i == NAME_LINE_BREAK) {
            put(out, '\n');
            blanks(out, 21);
        }
        // Tested after the line break, so a name of exactly 60 characters is followed by a line of
        // blanks, while one of 59 is not.
        if (key[i] == 0 || key[i] == DEL) break;
        put(out, key[i]);
    }
    put(out, '\n');
    if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) {
        put(out, "  Product:");
        blanks(out, 12);
        field_text(out, FORECAST_PRODUCT_FIELD, PRODUCT_NAME_SIZE);
        put(out, "\n  Model Number:");
        blanks(out, 7);
        field_text(out, FORECAST_NAME_FIELD, MODEL_NUMBER_SIZE);
        put(out, '\n');
    }
}

}  // namespace

// Puts out one whole page for the record or the grand totals. quota must be NUL-ended; it is
// printed as it stands and its value is used for the percentage.
void forecast_report_page(const char* quota, ReportText* out) {
    const ForecasterState& f = forecaster_state;
    const bool totals = totals_page();
    char first_year[YEAR_TEXT_SIZE + 1];
    // The year is taken from the record buffer on a totals page too.
    copy_amount(forecast_field(FORECAST_FIRST_YEAR_FIELD), YEAR_TEXT_SIZE, first_year);
    char amount[AMOUNT_TEXT_SIZE];
    start(out);
    put(out, "\n\n");
    title(out);
    put(out, "\n\n");
    if (!totals) name_lines(out);
    put(out, "\n  Fiscal Year:");
    blanks(out, 8);
    put(out, first_year);
    put(out, "\n\n\n");
    blanks(out, 32);
    put(out, "MONTHLY FORECAST\n\n");
    for (int m = 0; m < FORECAST_MONTHS; m++) {
        // The name's trailing blank becomes the colon; blanks fill its field.
        const char* name = MONTH_NAMES[fiscal_calendar_month(m)];
        // "January " has width 8: seven letters, the colon and 16 blanks make the 24 characters
        // before "$ ".
        const int width = static_cast<int>(std::strlen(name));
        blanks(out, 10);
        for (int i = 0; i + 1 < width; i++) put(out, name[i]);
        put(out, ':');
        blanks(out, MONTH_NAME_FIELD - width);
        put(out, "$ ");
        month_text(m, totals, amount);
        padded(out, amount);
        put(out, "\n\n");
    }
    put(out, product_type() ? "\n\n" : "\n");
    blanks(out, 31);
    put(out, "QUARTERLY FORECAST\n\n");
    for (int q = 0; q < FORECAST_QUARTERS; q++) {
        blanks(out, 10);
        put(out, 'Q');
        put(out, static_cast<char>('1' + q));
        put(out, ':');
        blanks(out, 21);
        put(out, "$ ");
        quarter_text(q, totals, amount);
        padded(out, amount);
        put(out, "\n\n");
    }
    put(out, "\n\n");
    blanks(out, 34);
    put(out, "YEAR FORECAST\n\n");
    blanks(out, 10);
    put(out, "Year:");
    blanks(out, 19);
    put(out, "$ ");
    year_text(totals, amount);
    padded(out, amount);
    put(out, "\n\n");
    // A quota worth 0 counts as not entered. The same test further down keeps the percentage from
    // dividing by zero.
    const double quota_value = amount_value(quota);
    blanks(out, 10);
    put(out, first_year);
    put(out, " Quota:");
    blanks(out, 13);
    if (quota_value != 0) {
        put(out, "$ ");
        padded(out, quota);
    } else {
        put(out, "Not Entered");
    }
    put(out, "\n\n");
    blanks(out, 10);
    put(out, "Percentage of Quota:");
    if (quota_value != 0) {
        // A single forecast is measured by the number in year_amount, not by the stored text
        // printed above as its year.
        const double year = totals ? f.report_year_total : f.year_amount;
        // A year of 50000 against a quota of 200000 gives 25.
        format_amount(year / quota_value * 100, amount, AMOUNT_TEXT_SIZE);
        blanks(out, 5);
        padded(out, amount);
        put(out, '%');
    } else {
        blanks(out, 4);
        put(out, "Not Applicable");
    }
    // The form feed closes the page, so that one appended after it starts on a new sheet.
    put(out, "\n\f");
}

// Puts out bare values, one to a line, without "$" or padding. It passes false for totals
// throughout, so the amounts are those of the record buffer in any scope.
void forecast_export_text(ReportText* out) {
    const int type = module_state.forecast_type;
    char amount[AMOUNT_TEXT_SIZE];
    start(out);
    if (product_type()) {
        put(out, '\n');
        if (type == FORECAST_TYPE_PRODUCT) {
            field_text(out, FORECAST_KEY_FIELD, MODEL_MAX);
            put(out, '\n');
        }
    } else {
        // The name stays on one line here, without the page's break after 60 characters.
        field_text(out, FORECAST_KEY_FIELD, NAME_MAX);
        put(out, '\n');
        if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) {
            field_text(out, FORECAST_PRODUCT_FIELD, PRODUCT_NAME_SIZE);
            put(out, '\n');
            field_text(out, FORECAST_NAME_FIELD, MODEL_NUMBER_SIZE);
            put(out, '\n');
        }
    }
    field_text(out, FORECAST_FIRST_YEAR_FIELD, YEAR_TEXT_SIZE);
    put(out, "\nMONTHLY FORECAST\n");
    for (int m = 0; m < FORECAST_MONTHS; m++) {
        month_text(m, false, amount);
        put(out, amount);
        put(out, '\n');
    }
    put(out, "QUARTERLY FORECAST\n");
    for (int q = 0; q < FORECAST_QUARTERS; q++) {
        quarter_text(q, false, amount);
        put(out, amount);
        put(out, '\n');
    }
    put(out, "YEAR FORECAST\n");
    year_text(false, amount);
    put(out, amount);
    put(out, "\n\n\n");
}

// Uses no field of the record, since nothing matched and the buffer holds no forecast that belongs
// on the page.
void forecast_not_on_file_page(ReportText* out) {
    const int type = module_state.forecast_type;
    start(out);
    put(out, "\n\n\n\n\n");
    if (product_type()) {
        blanks(out, type == FORECAST_TYPE_PRODUCT ? 25 : 21);
        put(out, "TOTAL PRODUCT ");
        if (type == FORECAST_TYPE_CATEGORY) put(out, "CATEGORY ");
        put(out, "SALES FORECAST REPORT\n\n\n");
        blanks(out, 17);
    } else {
        blanks(out, type == FORECAST_TYPE_ACCOUNT ? 27 : 19);
        put(out, "TOTAL ACCOUNT");
        if (type == FORECAST_TYPE_ACCOUNT_PRODUCT) put(out, "-PRODUCT");
        put(out, " SALES FORECAST REPORT\n\n\n");
        blanks(out, 20);
    }
    put(out, "Selected Forecast Information Not on File\n");
}

// The mode must be a binary one: where text mode adds a CR of its own, lines would end in two.
// "Q1:\n" goes out as five bytes.
bool write_forecast_text(const char* path, const char* mode, const ReportText& text) {
    std::FILE* file = std::fopen(path, mode);
    if (file == nullptr) return false;
    bool written = true;
    for (int i = 0; i < text.length && written; i++) {
        if (text.bytes[i] == '\n' && std::fputc('\r', file) == EOF) written = false;
        if (std::fputc(text.bytes[i], file) == EOF) written = false;
    }
    // The file is closed even after a failed write. The result of fclose counts as well, because
    // buffered text may reach the disk only then and fail there.
    return std::fclose(file) == 0 && written;
}
