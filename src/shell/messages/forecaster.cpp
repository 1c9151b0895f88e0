// The forecaster set of the sales forecaster programs (TAVRO5, TAVRO6): the
// forecaster's own loading and returning notices, the product category and
// print forecast notices, and the fewest names.
#include "message_set.h"

namespace {

const MessageRow MESSAGES[] = {
    creating(33, line(red("Sales Forecaster"))),
    not_installed(303, line(red("Sales Forecaster"))),
    none_for_action(360, "Customers", "Forecasts"),
    none_for_action(361, "Customers", "Customer"),
    loading_database(83, line(red("Sales Forecaster"))),
    loading_database(91, line(red("Product Category"))),
    loading_database(98, line(red("Print Forecast"))),
    loading_menu(11, line(normal("Loading "), red("Sales Forecaster")), line(normal("Customer"))),
    loading_menu(25, line(normal("Loading "), red("Sales Forecaster")), line(normal("Date"))),
    returning(15, line(red("Customer List"))),
    returning(16, line(red("Phone List"))),
    returning(18, line(red("Sales Forecaster"))),
    returning(99, line(red("Sales Organizer"))),
    // A report or export file that could not be written, and a forecast
    // key that cannot be made from a name too long for it.
    error_box(441, line(red("FORECAST.PRN"), normal(" Could")), line(normal("Not be Written"))),
    error_box(442, line(red("FORECAST.TXT"), normal(" Could")), line(normal("Not be Written"))),
    error_box(443, line(red("Account Name"), normal(" Too Long")), line(normal("for a Forecast"))),
    error_box(444, line(red("Model Number"), normal(" Too Long")), line(normal("for a Forecast"))),
    error_box(445, line(red("Category Name"), normal(" Too Long")), line(normal("for a Forecast"))),
};

// Module 4, the number that gives returning notice 18.
const NameRow DATABASE_NAMES[] = {
    named(4, line(red("Sales Forecaster"))),
};

// The trailing blank belongs to the text.
const NameRow MISSING_NAMES[] = {
    named(4, line(red("Sales Forecaster "))),
};

const StatusRow STATUS_ROWS[] = {
    BLANK_CUSTOMER_NAME_ROW,
    BLANK_DATE_ROW,
    BLANK_NAME_ROW,
};

}  // namespace

const MessageSet message_set =
    message_set_of("forecaster", MESSAGES, DATABASE_NAMES, MISSING_NAMES, STATUS_ROWS, 0);
