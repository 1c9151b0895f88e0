// Stand-ins for the calls of forecaster_calls.h whose units are not part
// of this program yet. Each does the least that keeps a run sound: the
// totals stay zero and a print run hands back without printing.
#include "forecaster_calls.h"

#include "forecaster.h"
#include "keyboard.h"
#include "message_boxes.h"
#include "module_state.h"
#include "trace.h"

void print_forecast_report() {}

void run_forecast_totals_report() { finish_forecast_report(); }

void finish_forecast_report() { hand_back_to_main_menu(0); }
