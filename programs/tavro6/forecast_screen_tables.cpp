// The product forecaster's (TAVRO6) forecast screen: its help screens and
// the names line, which shows the picked product and model number or the
// picked category.
#include "forecast_grid.h"

const ForecastScreenBuild forecast_screen_build = {
    {
        {"095", "096"},  // (no type 0)
        {"095", "096"},  // account forecasts are not made here
        {"095", "096"},
        {"095", "096"},  // product
        {"097", "098"},  // product category
    },
    1};
