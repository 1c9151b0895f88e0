// The year-to-date totals panel's own helpers (the load and update calls
// are in forecaster_calls.h).
#pragma once

// The pattern a stored forecast's key must contain to count in the panel,
// into out (size bytes). built_key is the built key K. Returns its length,
// or -1 for an unknown type or year or a pattern that does not fit.
int forecast_totals_pattern(int type, int year_index, bool print, const char* built_key, char* out, int size);
// True when the key field (key_size bytes, NUL-ended or full) contains pattern.
bool forecast_key_matches(const char* key, int key_size, const char* pattern);
// Every total, grand total and current amount back to zero.
void reset_forecast_totals();
