// The sample records of `tavro-init --sample`: a small, coherent set of
// customers with contacts, a phone list, products and their categories,
// quotas, calendar and tickler days, forecasts, expense reports and call
// reports, written through the engine in the suite's record layouts, so
// that every program can be tried at once. The days lie in the last weeks
// of December 2009, around the day the suite takes for today when the
// clock is past its range (12-31-2009).
#pragma once

// Adds the sample databases to the current directory. A database whose
// record file or index file is already there is left alone; one line on
// standard error names those left out when others were added (nothing is
// said when every one was there). Returns 0, or 1 after the first engine failure (the
// database being written is then removed, so that a later run makes it
// afresh).
int add_sample_records();
