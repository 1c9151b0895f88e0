// The product forecaster's (TAVRO6) own forecast database and slots:
// product and category forecasts in PFORCAST.TDB, no account name.
#include "forecaster.h"

const ForecastBuild forecast_build = {
    PRODUCT_FORECAST_FILE,         // database
    PRODUCT_FORECAST_FIELDS,       // ten fields, key of 16 bytes
    PRODUCT_FORECAST_RECORD_SIZE,  // 900
    0,                             // arguments 8 and 9 are not read
    FORECAST_TYPE_PRODUCT,
    FORECAST_TYPE_CATEGORY};  // product, product category
