// The sales forecaster's (TAVRO5) own forecast database and slots: account
// forecasts in FORECAST.TDB, the account name in arguments 8 and 9.
#include "forecaster.h"

const ForecastBuild forecast_build = {
    FORECAST_FILE,         // database
    FORECAST_FIELDS,       // ten fields, key of 78 bytes
    FORECAST_RECORD_SIZE,  // 942
    1,                     // arguments 8 and 9: the account name and its list slot
    FORECAST_TYPE_ACCOUNT,
    FORECAST_TYPE_ACCOUNT_PRODUCT};  // account, account and product
