// What depends on the edition the suite is built as (TAVRO_EDITION): the
// stand-alone calendar and tickler programs answer to the sales names below
// edition 500 and to the personal names from 500 on, and refuse the other
// edition's name at the guard; they hand back to the edition's main menu
// program; the expense program checks its name only below 500. CI runs
// these tests in the edition 100, 200 and 500 builds.
#include <string>
#include <vector>

#include "edition.h"
#include "program_harness.h"

namespace {

const bool PERSONAL = EDITION >= EDITION_PERSONAL;
const std::string MENU = PERSONAL ? "PTAVRO.EXE" : "TAVRO.EXE";

class EditionProgramTest : public ProgramHarness {};

struct GuardCase {
    const char* what;
    const char* path;
    const char* sales_name;
    const char* personal_name;  // nullptr: not checked in the personal edition
    const char* guard_text;     // in the guard's text of this edition
    const char* script;         // leaves the program once it runs
};

const GuardCase GUARD_CASES[] = {
    {"calendar", CALENDAR_PATH, "TAVRO9.EXE", "PTAVRO3.EXE", PERSONAL ? "\"PTAVRO3.EXE\"" : "\"TAVRO9.EXE\"", "key Esc\n"},
    {"tickler", TICKLER_PATH, "TAVRO10.EXE", "PTAVRO4.EXE", PERSONAL ? "\"PTAVRO4.EXE\"" : "\"TAVRO10.EXE\"", "key Esc\n"},
    {"expense", EXPENSE_PATH, "TAVRO8.EXE", nullptr, "\"TAVRO8.EXE\"", "key Esc\nkey Esc\n"},
};

TEST_F(EditionProgramTest, TheGuardTakesTheNameOfTheEditionBuilt) {
    for (const GuardCase& c : GUARD_CASES) {
        SCOPED_TRACE(c.what);
        const char* own = PERSONAL ? c.personal_name : c.sales_name;
        const char* other = PERSONAL ? c.sales_name : c.personal_name;
        if (own == nullptr) {
            // Not checked in this edition: any name starts the program.
            const ProgramResult ran =
                run_in_data(c.path, {c.path, "ANY.EXE", "0", "15", "1", "1", "0", "0", "2"}, c.script);
            EXPECT_EQ(ran.started.size(), 1u) << ran.run.output << ran.trace;
            continue;
        }
        const ProgramResult ran = run_in_data(c.path, {c.path, own, "0", "15", "1", "1", "0", "0", "2"}, c.script);
        EXPECT_FALSE(has(ran.run.output, c.guard_text)) << ran.run.output;
        ASSERT_EQ(ran.started.size(), 1u) << ran.run.output << ran.trace;
        ASSERT_GE(ran.started[0].args.size(), 2u);
        EXPECT_EQ(ran.started[0].args[1], MENU);
        // The other edition's name (or any other) stops at the guard.
        const ProgramResult refused =
            run_in_data(c.path, {c.path, other != nullptr ? other : "ANY.EXE", "0", "15"}, "key Enter\n");
        EXPECT_EQ(refused.run.status, 1);
        EXPECT_TRUE(has(refused.run.output, c.guard_text)) << refused.run.output;
        EXPECT_TRUE(refused.started.empty());
    }
}

}  // namespace
