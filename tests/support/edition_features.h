// What the edition the suite is built as (the build setting TAVRO_EDITION)
// changes in the programs' runs, for the end-to-end tests that print,
// export or choose: below 200 the forecasters and the sales call report
// ask for the number of copies, print several marked reports and append
// their exports; below 200 and from 500 to 599 the calendar, the tickler
// and the expense report do the same for their own printouts. A test that
// uses these is registered EDITION_DEPENDENT.
#pragma once

#include <string>

#include "edition.h"

constexpr bool MULTI_PRINT_EDITION = EDITION < 200;
constexpr bool MULTI_DAY_EDITION = EDITION < 200 || (EDITION >= EDITION_PERSONAL && EDITION < 600);

// The keys that answer the copies prompt with this number of copies when
// the prompt comes (asked), and nothing when it does not.
inline std::string copies_answer(bool asked, int copies = 1) {
    return asked ? "text " + std::to_string(copies) + "\nkey Enter\n" : "";
}

// From edition 500 on the stand-alone calendar and tickler programs answer
// to the personal edition's names and hand back to its main menu program;
// the forecasters, the expense report and the sales call report keep the
// sales names and hand back to "TAVRO.EXE" in every edition.
constexpr bool PERSONAL_EDITION = EDITION >= EDITION_PERSONAL;
constexpr const char* CALENDAR_NAME = PERSONAL_EDITION ? "PTAVRO3.EXE" : "TAVRO9.EXE";
constexpr const char* TICKLER_NAME = PERSONAL_EDITION ? "PTAVRO4.EXE" : "TAVRO10.EXE";
constexpr const char* DAY_MENU_NAME = PERSONAL_EDITION ? "PTAVRO.EXE" : "TAVRO.EXE";

// A text of the sales edition as this edition shows it: from edition 500 on
// the expense program is the "Expense Manager" where the sales edition says
// "Expense Report".
inline std::string in_edition_words(std::string text) {
    if (!PERSONAL_EDITION) return text;
    const std::string sales = "Expense Report", personal = "Expense Manager";
    for (size_t at = text.find(sales); at != std::string::npos; at = text.find(sales, at + personal.size()))
        text.replace(at, sales.size(), personal);
    return text;
}

// The program name that the start guard shows for the program numbered n,
// in double quotes: with the personal edition's letter P from edition 500 on.
inline std::string guard_name(int n) {
    return std::string("\"") + (PERSONAL_EDITION ? "P" : "") + "TAVRO" + std::to_string(n) + ".EXE\"";
}
