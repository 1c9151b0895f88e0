// Keyboard codes as the PC gave them, the key queue, and the break-key traps
// (keys swallowed, terminal signals ignored while on and restored after).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/break_keys.h"
#include "platform/keyboard.h"

namespace {

// Runs while globals are initialised, before any test body. The 1 makes setenv replace a value
// already in the environment, and setenv returns 0 on success, so SetUp can assert this flag.
const bool headless_set = setenv("TAVRO_VIDEO", "headless", 1) == 0;

// Reads every byte waiting (never blocks: only while key_available()).
std::string drain() {
    std::string out;
    while (key_queue_length() > 0) out.push_back(static_cast<char>(read_key()));
    return out;
}

// Builds the string byte by byte because zeros are part of the data: {0, 59} gives two characters,
// where a C string literal would end at the 0.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

class Keyboard : public ::testing::Test {
protected:
    // The queue and the traps outlive a single test, so each one starts with the traps off and
    // nothing waiting.
    void SetUp() override {
        ASSERT_TRUE(headless_set);
        break_traps_remove();
        key_flush();
    }
    // gtest also calls this after a failed ASSERT, so a test that stops with the traps installed
    // does not leave them on for the next.
    void TearDown() override {
        break_traps_remove();
        key_flush();
    }
};

TEST_F(Keyboard, NamedKeysGiveThePcCodes) {
    struct Case {
        const char* name;
        int code, scan;
    };
    // Code 0 marks an extended key, identified by its scan code; plain keys carry scan 0. The last
    // two rows show that key names match in lower case too, while single letters keep their case.
    const Case cases[] = {
        {"a", 'a', 0},       {"Z", 'Z', 0},        {"7", '7', 0},       {"Space", ' ', 0},
        {" ", ' ', 0},       {"~", '~', 0},        {"Enter", 13, 0},    {"Esc", 27, 0},
        {"Tab", 9, 0},       {"Backspace", 8, 0},  {"ShiftTab", 0, 15}, {"F1", 0, 59},
        {"F2", 0, 60},       {"F3", 0, 61},        {"F4", 0, 62},       {"F5", 0, 63},
        {"F6", 0, 64},       {"F7", 0, 65},        {"F8", 0, 66},       {"F9", 0, 67},
        {"F10", 0, 68},      {"F11", 0, 133},      {"F12", 0, 134},     {"Alt-F12", 0, 140},
        {"Up", 0, 72},       {"Down", 0, 80},      {"Left", 0, 75},     {"Right", 0, 77},
        {"Home", 0, 71},     {"End", 0, 79},       {"Ins", 0, 82},      {"Del", 0, 83},
        {"PgUp", 0, 73},     {"PgDn", 0, 81},      {"enter", 13, 0},    {"f12", 0, 134},
    };
    for (const Case& c : cases) {
        // -1 is no expected value, so an output left unwritten fails the comparison.
        int code = -1, scan = -1;
        ASSERT_TRUE(key_from_name(c.name, code, scan)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(scan, c.scan) << c.name;
        key_type(code, scan);
        ASSERT_TRUE(key_available()) << c.name;
        std::string want = c.code == 0 ? bytes({0, c.scan}) : bytes({c.code});
        EXPECT_EQ(drain(), want) << c.name << ": an extended key is 0 and then its scan code";
        EXPECT_FALSE(key_queue_length() > 0);
    }
}

TEST_F(Keyboard, UnknownNamesAndControlCharactersAreRefused) {
    for (const char* name : {"", "Enter2", "F13", "Ctrl", "\x01", "\x7f", "Alt-F13", "PageUp"}) {
        int code = 0, scan = 0;
        EXPECT_FALSE(key_from_name(name, code, scan)) << "\"" << name << "\"";
    }
}

TEST_F(Keyboard, NamesComeBackForTheTrace) {
    EXPECT_STREQ(key_name(13, 0), "Enter");
    EXPECT_STREQ(key_name(0, 59), "F1");
    EXPECT_STREQ(key_name(0, 140), "Alt-F12");
    EXPECT_STREQ(key_name(0, 15), "ShiftTab");
    // An unknown pair gives an empty string, not null: EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(key_name(0, 200), "");
}

TEST_F(Keyboard, KeysComeInTheOrderTyped) {
    key_type('h', 0);
    key_type(0, 59);
    key_type('i', 0);
    key_type(0, 134);
    key_type(13, 0);
    // The length counts bytes, not keys: 1 + 2 + 1 + 2 + 1 = 7.
    EXPECT_EQ(key_queue_length(), 7);
    EXPECT_EQ(drain(), bytes({'h', 0, 59, 'i', 0, 134, 13}));
}

TEST_F(Keyboard, AFullQueueDropsWholeKeysOnly) {
    int typed = 0;
    // Plain letters take one byte each, so this stops with exactly one of the 64 places free.
    while (key_queue_length() < 63) {
        key_type('a' + typed % 26, 0);
        typed++;
    }
    key_type(0, 72);  // needs two bytes, one is free: dropped whole
    EXPECT_EQ(key_queue_length(), 63);
    key_type('z', 0);  // fits
    EXPECT_EQ(key_queue_length(), 64);
    key_type('y', 0);
    EXPECT_EQ(key_queue_length(), 64);
    std::string got = drain();
    ASSERT_EQ(got.size(), 64u);
    EXPECT_EQ(got.back(), 'z');
    EXPECT_EQ(got.find('\0'), std::string::npos) << "no half of an extended key";
}

// Each call is just outside a byte or negative. Cut down to a char, 256 would become 0, the mark
// of an extended key.
TEST_F(Keyboard, OutOfRangeCodesAreIgnored) {
    key_type(-1, 0);
    key_type(256, 0);
    key_type(0, 256);
    key_type(0, -3);
    EXPECT_EQ(key_queue_length(), 0);
}

TEST_F(Keyboard, BreakKeysAreSwallowedWhileTheTrapsAreOn) {
    const BreakKey all[] = {BREAK_CTRL_C, BREAK_CTRL_BREAK, BREAK_CTRL_S, BREAK_CTRL_P, BREAK_PRINT_SCREEN, BREAK_SYSRQ};
    break_traps_install();
    ASSERT_TRUE(break_traps_on());
    for (BreakKey k : all) key_type_break(k);
    EXPECT_EQ(key_queue_length(), 0);
    // Ordinary keys still come through.
    key_type('q', 0);
    EXPECT_EQ(drain(), "q");

    // Without the traps the keys with a code arrive as it.
    break_traps_remove();
    ASSERT_FALSE(break_traps_on());
    for (BreakKey k : all) key_type_break(k);
    // In the order of the array: Ctrl-C is 3, Ctrl-Break is 0 0, Ctrl-S is 19 and Ctrl-P is 16.
    // The last two keys add nothing.
    EXPECT_EQ(drain(), bytes({3, 0, 0, 19, 16}));
}

int signal_hits[NSIG];
void count_signal(int sig) { signal_hits[sig]++; }

// A null new action makes sigaction only report the current one, so asking changes nothing.
bool ignored(int sig) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    return now.sa_handler == SIG_IGN;
}

TEST_F(Keyboard, TerminalSignalsAreIgnoredWhileOnAndRestoredAfter) {
    const int sigs[] = {SIGINT, SIGQUIT, SIGTSTP};
    struct sigaction counting {}, saved[3];
    counting.sa_handler = count_signal;
    sigemptyset(&counting.sa_mask);
    // The counting handler goes in before the traps, so there is a recognisable one for them to
    // bring back.
    for (int i = 0; i < 3; i++) sigaction(sigs[i], &counting, &saved[i]);

    // Installing twice must not lose what was there before the first.
    break_traps_install();
    // If this second call saved the current handlers again, it would record SIG_IGN as the earlier
    // state and removal would leave the signals ignored.
    break_traps_install();
    for (int sig : sigs) {
        EXPECT_TRUE(ignored(sig)) << sig;
        raise(sig);  // ignored: neither counted nor fatal
        EXPECT_EQ(signal_hits[sig], 0) << sig;
    }
    break_traps_remove();
    for (int sig : sigs) {
        EXPECT_FALSE(ignored(sig)) << sig;
        // raise returns only after the handler has run, so the count can be read at once.
        raise(sig);
        EXPECT_EQ(signal_hits[sig], 1) << "the program's own handler is back for " << sig;
    }
    // Comes after the traps are removed, since their removal puts count_signal back.
    for (int i = 0; i < 3; i++) sigaction(sigs[i], &saved[i], nullptr);
}

}  // namespace
