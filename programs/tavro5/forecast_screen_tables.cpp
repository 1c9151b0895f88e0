// The sales forecaster's (TAVRO5) forecast screen: its help screens and
// the names line, which shows the forecast key's text.
#include "forecast_grid.h"

const ForecastScreenBuild forecast_screen_build = {
    {
        {"033", "034"},  // (no type 0)
        {"033", "034"},  // account
        {"093", "094"},  // account and product
        {"033", "034"},  // product
        {"033", "034"},  // product category
    },
    0};
