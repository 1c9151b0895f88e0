// The event import of both day programs, launched with action "49": a
// table of import files (good, bad and duplicate lines, the shared
// day-number pair, blank lines, a last line without a line feed, CR LF,
// CR only, a Ctrl-Z at the end and inside, over-long fields) with the
// stored days, the log bytes and the counts; the file-name checks and
// names that are no regular file (FIFO, endless device, directory);
// another file through "More"; the hand-back rows.
#include "edition_features.h"
#include "day_program_fixture.h"

namespace {

// Launch rows hold eight strings: the program's own name, action "49", then its settings. The two
// import rows differ, besides the name, in the seventh value, "1" for the tickler and "0" for the
// calendar.
const Row TICKLER_IMPORT = {TICKLER_NAME, "49", "0", "0", "1", "0", "1", "2"};
// The row expected back names the day menu in second place and has the action "49" in sixth. The
// seventh value is the same as in the launch row, and the fourth tells the programs apart: "8" for
// the tickler, "7" for the calendar.
const Row TICKLER_BACK = {"0", DAY_MENU_NAME, "10", "8", "1", "49", "1", "2"};
const Row CALENDAR_IMPORT = {CALENDAR_NAME, "49", "0", "0", "1", "0", "0", "2"};
const Row CALENDAR_BACK = {"0", DAY_MENU_NAME, "10", "7", "1", "49", "0", "2"};

// Log files are compared whole, so the titles are spelled out to the byte: two empty lines, the
// padded title, then its line end and three empty lines. A log without entries must still hold
// exactly this text.
constexpr const char* DUP_TITLE = "\r\n\r\n                                Duplicate Record Log\r\n\r\n\r\n\r\n";
constexpr const char* BAD_TITLE = "\r\n\r\n                                   Bad Record Log\r\n\r\n\r\n\r\n";

// A log entry of a tickler line: the date and the eight slots.
std::string tickler_entry(const std::string& date, std::vector<std::string> slots) {
    // Pads a short list with empty slots, which is why the parameter is a copy. Each slot brings
    // its own bar, so the bars are always nine: {"Dup"} on 03-16-01 gives "
    // 03-16-01|Dup||||||||", and an empty date with no slots gives three blanks and nine bars.
    slots.resize(8);
    std::string out = "   " + date + "|";
    for (const std::string& s : slots) out += s + "|";
    return out + "\r\n\r\n";
}

// One expected day. Only the first two slots are compared in the table test; the full record is
// checked byte by byte in ImportedDayHasTheRecordBytes.
struct StoredLine {
    const char* date;
    const char* first;  // slot 1
    const char* second; // slot 2
};

// One import file with everything it must leave behind. The strings for the logs hold entries
// only; the test puts the title in front, so "" means a log with just its title.
struct ImportCase {
    const char* name;
    std::string file;
    // Includes the day 03-16-01 "Stored", which the test puts there before the import. A case must
    // list it even when its file never mentions that date.
    std::vector<StoredLine> stored;  // the days in TICKLER.TDB after the import, in key order
    std::string duplicates;          // DUPREC.LOG after its title
    std::string bad;                 // BADREC.LOG after its title
    // Given without the line feed; the test adds it, so that an expected "bad 1" can't match a
    // traced "bad 10".
    const char* counts;              // the trace line of the counts
};

// Must stay above IMPORT_CASES: the table keeps a bare pointer from c_str(), and objects of one
// source file are initialised in the order of their definitions. The string also has to live as
// long as the tests run.
const std::string SIXTY_A = std::string(60, 'a');
// The tail differs from the sixty a's, so a field cut at the wrong end or one character too late
// shows up in the comparison.
const std::string SIXTY_FIVE = SIXTY_A + "bcdef";

// Some rules the cases pin down: a blank first line is logged as a bad record and reading goes on,
// while a later blank line ends the import uncounted. A date that shares its day number with one
// loaded before is a duplicate, so 01-01-97 loses to 12-31-96. Text after the eighth slot is
// dropped without making the line bad. In CtrlZInsideADate the literal is split after \x1a because
// a hex escape takes in every hex digit that follows, and "7" would become part of it.
const ImportCase IMPORT_CASES[] = {
    {"GoodBadAndDuplicate",
     "03-15-01|Call|Lunch\n02-29-97|Bad leap\n03-16-01|Dup\n02-29-96|Leap ok\n",
     {{"02-29-96", "Leap ok", ""}, {"03-15-01", "Call", "Lunch"}, {"03-16-01", "Stored", ""}},
     tickler_entry("03-16-01", {"Dup"}),
     tickler_entry("02-29-97", {"Bad leap"}),
     "import loaded 2 duplicates 1 bad 1"},
    {"SharedDayNumberPair",
     "12-31-96|Old year\n01-01-97|New year\n",
     {{"12-31-96", "Old year", ""}, {"03-16-01", "Stored", ""}},
     tickler_entry("01-01-97", {"New year"}),
     "",
     "import loaded 1 duplicates 1 bad 0"},
    {"FirstLineBlank",
     "\n03-15-01|A\n",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     tickler_entry("", {}),
     "import loaded 1 duplicates 0 bad 1"},
    {"BlankLineInTheMiddleEndsTheImport",
     "03-15-01|A\n\n03-17-01|B\n",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 1 duplicates 0 bad 0"},
    {"LastLineWithoutLineFeed",
     "03-15-01|A\n12-31-99|x",
     {{"12-31-99", "x", ""}, {"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 2 duplicates 0 bad 0"},
    {"CrLfLineEnds",
     "03-15-01|A|B\r\n03-17-01|C\r\n",
     {{"03-15-01", "A", "B"}, {"03-16-01", "Stored", ""}, {"03-17-01", "C", ""}},
     "",
     "",
     "import loaded 2 duplicates 0 bad 0"},
    {"CrOnlyLineEnds",
     "03-15-01|A|B\r03-17-01|C\r",
     {{"03-15-01", "A", "B"}, {"03-16-01", "Stored", ""}, {"03-17-01", "C", ""}},
     "",
     "",
     "import loaded 2 duplicates 0 bad 0"},
    {"CrOnlyBlankLineEndsTheImport",
     "03-15-01|A\r\r03-17-01|B\r",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 1 duplicates 0 bad 0"},
    {"CrLfBlankLineEndsTheImport",
     "03-15-01|A\r\n\r\n03-17-01|B\r\n",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 1 duplicates 0 bad 0"},
    {"CtrlZAfterTheLastCrLf",
     "03-15-01|A\r\n03-17-01|C\r\n\x1a",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}, {"03-17-01", "C", ""}},
     "",
     "",
     "import loaded 2 duplicates 0 bad 0"},
    {"CtrlZAfterTheLastLf",
     "03-15-01|A\n\x1a",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 1 duplicates 0 bad 0"},
    {"CtrlZEndsALastLineWithoutLineEnd",
     "03-15-01|A\x1a",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 1 duplicates 0 bad 0"},
    {"CtrlZInsideEndsTheText",
     "03-15-01|A\r\n03-17-01|C\x1a|D\r\n03-18-01|E\r\n",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}, {"03-17-01", "C", ""}},
     "",
     "",
     "import loaded 2 duplicates 0 bad 0"},
    {"CtrlZInsideADate",
     "03-15-01|A\n03-1\x1a" "7-01|C\n",
     {{"03-15-01", "A", ""}, {"03-16-01", "Stored", ""}},
     "",
     tickler_entry("03-1", {}),
     "import loaded 1 duplicates 0 bad 1"},
    {"OverLongFieldsAreCut",
     "03-15-01XYZ|" + SIXTY_FIVE + "|B|3|4|5|6|7|8|nine|ten\n",
     {{"03-15-01", SIXTY_A.c_str(), "B"}, {"03-16-01", "Stored", ""}},
     "",
     "",
     "import loaded 1 duplicates 0 bad 0"},
    {"BadDates",
     "13-01-95|a\n00-10-95|b\n04-00-95|c\n04-31-95|d\n1a-01-95|e\n04-01-93|f\n04/01/95|g\n",
     {{"03-16-01", "Stored", ""}},
     "",
     tickler_entry("13-01-95", {"a"}) + tickler_entry("00-10-95", {"b"}) + tickler_entry("04-00-95", {"c"}) +
         tickler_entry("04-31-95", {"d"}) + tickler_entry("1a-01-95", {"e"}) + tickler_entry("04-01-93", {"f"}) +
         tickler_entry("04/01/95", {"g"}),
     "import loaded 0 duplicates 0 bad 7"},
};

class EventImportTest : public DayProgramFixture, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(EventImportTest, LinesAreLoadedLoggedAndCounted) {
    const ImportCase& c = GetParam();
    // Key 2632 belongs to 03-16-01, one more than the 2631 of 03-15-01. This day makes the "Dup"
    // line a duplicate, and its text must still be "Stored" afterwards.
    store_days(TICKLER_SHAPE, {day_bytes(TICKLER_SHAPE, "2632", "03-16-01", {"Stored"})});
    write_file(data + "/IN.TXT", c.file);
    // Types the file name, confirms it, and answers the question for another file with x; M would
    // ask for a further name, as TheSameFileTwice does.
    const DayRun result =
        run_day_program(TICKLER_PATH, "2001-03-20", "text IN.TXT\nkey Enter\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, TICKLER_BACK);
    EXPECT_TRUE(trace_has(result.trace, std::string(c.counts) + "\n")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"Records from 'IN.TXT' Found\""));

    const std::vector<StoredDay> days = stored(TICKLER_SHAPE);
    // Has to be an ASSERT: the loop below indexes both lists with one counter, and a shorter
    // expected list would be read past its end.
    ASSERT_EQ(days.size(), c.stored.size());
    for (size_t i = 0; i < days.size(); i++) {
        SCOPED_TRACE(c.stored[i].date);
        EXPECT_EQ(days[i].date, c.stored[i].date);
        EXPECT_EQ(days[i].lines[0], c.stored[i].first);
        EXPECT_EQ(days[i].lines[1], c.stored[i].second);
    }
    // Both logs are read in every case, so an entry that lands in the wrong log fails the test
    // even if the counts are right.
    EXPECT_EQ(read_file(data + "/DUPREC.LOG"), DUP_TITLE + c.duplicates);
    EXPECT_EQ(read_file(data + "/BADREC.LOG"), BAD_TITLE + c.bad);
}

INSTANTIATE_TEST_SUITE_P(Files, EventImportTest, ::testing::ValuesIn(IMPORT_CASES),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// Takes the single tests. GoogleTest wants one fixture class per suite, and these have no
// parameter to give to EventImportTest.
class EventImportProgramTest : public DayProgramFixture {};

TEST_F(EventImportProgramTest, ImportedDayHasTheRecordBytes) {
    // A 60-character activity keeps all 60; a 65-character one its first 60.
    write_file(data + "/IN.TXT", "03-15-01|" + std::string(60, 'x') + "|" + SIXTY_FIVE + "||||||Eighth\n");
    const DayRun result =
        run_day_program(TICKLER_PATH, "2001-03-20", "text IN.TXT\nkey Enter\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output;
    // No day was stored beforehand, so the one record found here comes from the import alone.
    const std::vector<StoredDay> days = stored(TICKLER_SHAPE);
    ASSERT_EQ(days.size(), 1u);
    // The six bars after the second field leave slots 3 to 7 empty and put "Eighth" in slot 8.
    std::vector<std::string> lines = {std::string(60, 'x'), std::string(60, 'a'), "", "", "", "", "", "Eighth"};
    EXPECT_EQ(days[0].bytes, day_bytes(TICKLER_SHAPE, "2631", "03-15-01", lines));
}

TEST_F(EventImportProgramTest, CalendarLinesKeepTheirFirstFortyCharacters) {
    const std::string forty_five = std::string(40, 'c') + "12345";
    // Counting bars gives the slots: seven lead from field 1 to field 8, "Noon", and eight more to
    // field 16, "Eight PM". Field 17 has no slot in a calendar day and must vanish without a bad
    // record, hence the title-only log at the end.
    write_file(data + "/IN.TXT", "03-15-01|" + forty_five + "|||||||Noon||||||||Eight PM|seventeenth\n");
    const DayRun result =
        run_day_program(CALENDAR_PATH, "2001-03-20", "text IN.TXT\nkey Enter\nkey x\n", CALENDAR_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, CALENDAR_BACK);
    const std::vector<StoredDay> days = stored(CALENDAR_SHAPE);
    ASSERT_EQ(days.size(), 1u);
    std::vector<std::string> lines(16);
    lines[0] = std::string(40, 'c');
    lines[7] = "Noon";
    lines[15] = "Eight PM";
    EXPECT_EQ(days[0].bytes, day_bytes(CALENDAR_SHAPE, "2631", "03-15-01", lines));
    EXPECT_EQ(read_file(data + "/BADREC.LOG"),
              "\r\n\r\n                                   Bad Record Log\r\n\r\n\r\n\r\n");
}

TEST_F(EventImportProgramTest, TheSameFileTwiceCountsEveryGoodLineAsADuplicate) {
    write_file(data + "/IN.TXT", "03-15-01|A\n03-16-01|B\nxx|bad\n");
    const DayRun result = run_day_program(
        TICKLER_PATH, "2001-03-20", "text IN.TXT\nkey Enter\nkey M\ntext IN.TXT\nkey Enter\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "import loaded 2 duplicates 0 bad 1\n")) << result.trace;
    // The bad line is counted again, since the counts are per import and not a running total.
    EXPECT_TRUE(trace_has(result.trace, "import loaded 0 duplicates 2 bad 1\n")) << result.trace;
    // The title stands once although two imports ran, followed by the two entries of the second.
    EXPECT_EQ(read_file(data + "/DUPREC.LOG"),
              DUP_TITLE + tickler_entry("03-15-01", {"A"}) + tickler_entry("03-16-01", {"B"}));
    EXPECT_EQ(stored(TICKLER_SHAPE).size(), 2u);
}

// "Import Another File ?" flashes nine times, its face in colour 5 with a
// red shadow, then 13 with a colour-1 shadow, and ends on the first look.
TEST_F(EventImportProgramTest, TheQuestionForAnotherFileFlashesNineTimesEndingOnItsFirstLook) {
    write_file(data + "/IN.TXT", "03-15-01|A\n");
    const DayRun result =
        run_day_program(TICKLER_PATH, "2001-03-20", "text IN.TXT\nkey Enter\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    std::string faces, shadows;
    for (const std::string& line : split_after(result.trace, '\n')) {
        if (line.find("\"Import Another File ?\"") == std::string::npos) continue;
        // The caption is drawn twice per look, and the number before the colour tells which: 251
        // for the shadow, 250 for the face. Both markers are five characters long with their
        // blanks, so adding 5 lands on the first digit of the colour, which runs to the next
        // blank.
        const bool shadow = line.find(" 251 ") != std::string::npos;
        const size_t colour = line.find(shadow ? " 251 " : " 250 ") + 5;
        (shadow ? shadows : faces) += line.substr(colour, line.find(' ', colour) - colour) + " ";
    }
    EXPECT_EQ(faces, "5 13 5 13 5 13 5 13 5 ") << result.trace;
    EXPECT_EQ(shadows, "4 1 4 1 4 1 4 1 4 ");
}

TEST_F(EventImportProgramTest, TwelveCharacterNameEndingInCImports) {
    // Eight characters, a dot and three more is the longest name allowed. The small letters matter
    // too, because the file exists only under this exact spelling.
    write_file(data + "/EVENTS12.abc", "03-15-01|A\n");
    const DayRun result =
        run_day_program(TICKLER_PATH, "2001-03-20", "text EVENTS12.abc\nkey Enter\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    EXPECT_FALSE(trace_has(result.trace, "\"ABORTED\"")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "import loaded 1 duplicates 0 bad 0\n")) << result.trace;
    EXPECT_EQ(stored(TICKLER_SHAPE).size(), 1u);
}

// A name to type and the text it must bring up. The line is written without its outer quotes,
// which the test adds before searching the trace.
struct NameCase {
    const char* name;
    const char* typed;
    const char* box_line;  // the box's first line in the trace
};

class ImportNameTest : public DayProgramFixture, public ::testing::WithParamInterface<NameCase> {};

// A bad or missing name shows its box; any key but T aborts, and nothing
// is read (a file outside the data directory included).
TEST_P(ImportNameTest, RefusedNameAbortsWithNothingRead) {
    const NameCase& c = GetParam();
    write_file(root + "/OUT.TXT", "03-15-01|Outside\n");
    // A good file under a good name lies ready, so a program that fell back on it would leave a
    // stored day and fail the last check.
    write_file(data + "/IN.TXT", "03-15-01|Inside\n");
    const DayRun result = run_day_program(TICKLER_PATH, "2001-03-20",
                                          std::string("text ") + c.typed + "\nkey Enter\nkey x\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, TICKLER_BACK);
    // The wording separates the two refusals: "Isn't A Valid File Name" for a name of the wrong
    // form, "File '...'" for a proper name with no file behind it.
    EXPECT_TRUE(trace_has(result.trace, std::string("\"") + c.box_line + "\"")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"ABORTED\""));
    EXPECT_FALSE(trace_has(result.trace, "import loaded"));
    EXPECT_TRUE(stored(TICKLER_SHAPE).empty());
}

// None of the names is longer than twelve characters, so length alone can't explain a refusal.
// "ABCDEFGHI.TX" has exactly twelve and fails for its nine characters before the dot.
INSTANTIATE_TEST_SUITE_P(
    Names, ImportNameTest,
    ::testing::Values(NameCase{"ParentFolder", "../OUT.TXT", "'../OUT.TXT' Isn't A Valid File Name"},
                      NameCase{"Slash", "/tmp/OUT.TX", "'/tmp/OUT.TX' Isn't A Valid File Name"},
                      NameCase{"NineBeforeTheDot", "ABCDEFGHI.TX", "'ABCDEFGHI.TX' Isn't A Valid File Name"},
                      NameCase{"StartsWithTheDot", ".TXT", "'.TXT' Isn't A Valid File Name"},
                      NameCase{"Missing", "NOFILE.TXT", "File 'NOFILE.TXT'"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// What stands under the typed name when it is no regular file.
enum class NotAFile { Fifo, EndlessDevice, Directory };

struct NotAFileCase {
    const char* name;
    NotAFile kind;
};

class ImportNotAFileTest : public DayProgramFixture, public ::testing::WithParamInterface<NotAFileCase> {};

// A FIFO (whose open would wait for a writer), an endless device and a
// directory are refused with the bad-name box before anything is read or
// opened; the program hands back at once.
TEST_P(ImportNotAFileTest, IsRefusedAsABadName) {
    const NotAFileCase& c = GetParam();
    const std::string path = data + "/IN.TXT";
    // The name itself is well formed in all three cases; only what it leads to differs. The device
    // is reached through a symbolic link, so the check has to look at the link's target. Reading
    // /dev/zero never comes to an end, so an import that started on it would not finish.
    switch (c.kind) {
        case NotAFile::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        case NotAFile::EndlessDevice: ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); break;
        case NotAFile::Directory: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
    }
    const DayRun result =
        run_day_program(TICKLER_PATH, "2001-03-20", "text IN.TXT\nkey Enter\nkey x\nkey x\n", TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    ASSERT_EQ(result.started.size(), 1u) << result.trace;
    EXPECT_EQ(result.started[0].args, TICKLER_BACK);
    EXPECT_TRUE(trace_has(result.trace, "\"'IN.TXT' Isn't A Valid File Name\"")) << result.trace;
    EXPECT_TRUE(trace_has(result.trace, "\"ABORTED\""));
    EXPECT_FALSE(trace_has(result.trace, "import loaded"));
    // Neither file may exist, not even a log with its title alone, which shows that the refusal
    // comes before any output is created.
    EXPECT_FALSE(path_exists(data + "/TICKLER.TDB"));
    EXPECT_FALSE(path_exists(data + "/BADREC.LOG"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImportNotAFileTest,
                         ::testing::Values(NotAFileCase{"Fifo", NotAFile::Fifo},
                                           NotAFileCase{"DevZero", NotAFile::EndlessDevice},
                                           NotAFileCase{"Directory", NotAFile::Directory}),
                         [](const ::testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });

TEST_F(EventImportProgramTest, TryAgainOffersTheNameForEditing) {
    write_file(data + "/IN.TXT", "03-15-01|A\n");
    // "IN.TX" is missing; T, then a typed "T" at the end of the offered
    // name makes "IN.TXT".
    const DayRun result = run_day_program(TICKLER_PATH, "2001-03-20",
                                          "text IN.TX\nkey Enter\nkey T\nkey End\ntext T\nkey Enter\nkey x\n",
                                          TICKLER_IMPORT);
    EXPECT_EQ(result.run.status, 0) << result.run.output << result.trace;
    // Only IN.TXT exists, so one loaded line proves that the refused name was kept and extended.
    // Had the field come up empty, the typed "T" would have been the whole name.
    EXPECT_TRUE(trace_has(result.trace, "import loaded 1 duplicates 0 bad 0\n")) << result.trace;
}

}  // namespace
