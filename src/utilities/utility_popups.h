// The drivers of the calendar and activity tickler utilities: opened over
// any screen by F11 / F12 or their icons (the screen toolkit's opening
// sequence, screensave.h), they run the pop-up menu in a loop and the
// day, the date selection or the dates list it asks for, until the user
// leaves. The phone dialer's driver is run_dialer_popup (phone_dialer.h).
//
// Each driver keeps the organizer utilities' own words (the day records,
// the calendar editor's current line, the loaded date, the marks of an
// event transfer, the dates list's page) while it runs and puts them back
// when it ends, so that a day screen under the pop-up goes on with what it
// held; the module state's words of the screen under it are kept whole by
// the opening sequence (screensave.h). A day that copied events for a
// transfer goes on to the target date and day inside the pop-up, in the
// tickler as in the calendar.
#pragma once

void run_tickler_popup();
void run_calendar_popup();
