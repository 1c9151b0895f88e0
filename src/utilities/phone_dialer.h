// The phone dialer: the phone list picker, the dial screen with the picked
// person's values, the action window with the local area code, and the
// modem dialogue on COM1 that dials the number.
//
// PhoneRecord, one record of PHONE.TDB (written by the suite's phone list
// module; only read here), 175 bytes, every field a NUL-terminated string:
//   offset  size  field
//   0       26    name (the key, as the phone list module stores it)
//   26      26    title
//   52      71    company
//   123     26    phone number
//   149     26    FAX number
// Field table: every field of key type 24 (string); field 0 indexed and
// unique (index file PHONE.TDX), the other four not indexed.
#pragma once

#include "list_marks.h"

#include <cstdint>

#include "database.h"

constexpr const char* PHONE_FILE = "PHONE.TDB";
constexpr const char* PHONE_INDEX_FILE = "PHONE.TDX";
constexpr int PHONE_FIELD_COUNT = 5;
constexpr int PHONE_NAME_SIZE = 26;
constexpr int PHONE_TITLE_SIZE = 26;
constexpr int PHONE_COMPANY_SIZE = 71;
constexpr int PHONE_NUMBER_SIZE = 26;
constexpr int PHONE_FAX_SIZE = 26;

struct PhoneRecord {
    char name[PHONE_NAME_SIZE];
    char title[PHONE_TITLE_SIZE];
    char company[PHONE_COMPANY_SIZE];
    char phone[PHONE_NUMBER_SIZE];
    char fax[PHONE_FAX_SIZE];
};
static_assert(sizeof(PhoneRecord) == 175);

extern const FieldDescriptor PHONE_FIELDS[PHONE_FIELD_COUNT];

// The field code of the dial window (the help viewer's dialer pages key on
// it) and the phone list's.
constexpr int FIELD_DIALER = 221;
constexpr int FIELD_PHONE_LIST = 99;

// The modem's strings: '!' goes out as a carriage return, '~' as a blank
// after 9 ticks, a blank after 4 ticks, lower-case letters in upper case.
constexpr const char* MODEM_INIT_STRING = "!AT E1 L3 M0 S6=7 S7=60 S11=115 V1 Q0 S0=0!";
constexpr const char* MODEM_DIAL_PREFIX = "AT DT ";
constexpr const char* MODEM_DIAL_SUFFIX = "!;";

// Codes of stop_dialing.
constexpr int STOP_BY_USER = 0;
constexpr int STOP_NO_OK = 999;
constexpr int STOP_PORT_ERROR = 1;
constexpr int STOP_NO_MODEM = 998;  // no DSR, or nothing echoed: no modem on the line

// How long the dialling waits for a modem to show itself: DSR on within
// this many ticks, and an echo of one of the first characters sent.
constexpr int MODEM_DSR_WAIT_TICKS = 90;
constexpr int MODEM_SILENT_CHARACTERS = 3;

// Results of dial_number.
constexpr int DIAL_DONE = 1;
constexpr int DIAL_STOPPED = 0;

// Operations of phone_select_hook (the marked names of a printed list).
constexpr int PHONE_SELECT_ADD = 1;
constexpr int PHONE_SELECT_REMOVE = 2;
constexpr int PHONE_SELECT_TEST = 3;

// The dialer's own words.
struct PhoneDialerState {
    // The list's page is the one its scroll bars ask for (list_page.h).
    int32_t record_count;
    int page_shown;      // the page the slots hold (0: none)
    ListMarks page_marks;  // where the page walks start
    PhoneRecord record;  // the record read for the dial screen
    char number[PHONE_NUMBER_SIZE + 2];  // the number as shown and dialled ("1-" put in front)
    int has_number;      // the stored number starts with a printable character
    int from_list;       // the number came from a list pick (the utility ends after dialling)
    int echo_x;          // where the next echoed digit is drawn
    int dot_x;           // the next dot while waiting for the modem
    int port;            // the serial port (0 = COM1)
    uint32_t dial_start; // the clock tick the dialling started at
    int baud_code;       // 0: 300 baud; no screen changes it
    int switch_hover;    // the balloon open over a switch icon
    int open_balloon;    // the balloon open over a key, a row or the icon
    int key_hover;       // the list's key-row and fine-bar balloons
    int bar_hover;
};
extern PhoneDialerState phone_dialer_state;
void reset_phone_dialer_state();

// The picker: leaves the pick in slot_index and last_key, or mode_word 99.
void phone_list_screen();
// Opens PHONE.TDB read-only and read-locked, reads its record count, shows
// it in the badge at (320, 80) and closes; 0 when it cannot be read.
int32_t count_phone_records();

// The dial screen of the picked entry: 0 when its record was not read,
// else the action window's result.
int dial_phone_screen();
void draw_dial_form(int x, int y);
void draw_phone_values(int line, int x, int y);
int dialer_action_window();
// The area-code prompt; from_icon 1 when the set-area-code icon asked.
void enter_area_code(int from_icon);

// The modem dialogue (port 0 = COM1).
int dial_number();
// Returns MODEM_SENT when the whole text went out, STOP_BY_USER when a key
// was typed, STOP_NO_MODEM when the first characters were echoed by no one
// (with silent_gives_up 1).
constexpr int MODEM_SENT = -1;
int send_modem_string(int echo, int show_digits, int port, const char* text, int silent_gives_up = 0);
// 1 matched, 0 not (also when a key was typed during the wait).
int expect_modem_reply(int port, const char* text);
int stop_dialing(int code);
int check_port_result(int result);

// The number as dialled: the stored number with "1-" in front when its
// printable part is longer than 8 characters and does not begin with '1'
// (into shown, at most 27 bytes with the NUL), and the local area code
// taken out of a shown number "1-AAA-..." when it is the parameters' one
// (in place). has_number is 0 when the stored number starts with no
// printable character.
void make_shown_number(const char* stored, char* shown, int* has_number);
// The dial characters of a number: digits, '*', '#', ',' and the
// separators '-', '(', ')' and blanks, which the modem takes in a dial
// command; '~', '.' and '/' are separators left out. The number ends at
// any other character (a letter, as in "ext", or '!'), so nothing after it
// can become a modem command. dial_part_length counts the characters up to
// that end; dial_characters copies what goes to the modem into out (size
// bytes), trailing blanks dropped.
int dial_part_length(const char* number);
void dial_characters(const char* number, char* out, int size);
void drop_local_area_code(char* number, const char* area_code);

// The F5 pop-up's driver: slot 2 active, the screen kept in it, module 2
// in dial mode, the list and then the dial window, slot 2 done. The
// opening sequence (screensave.h) puts the screen back; when the screen
// cannot be kept, box 250 is shown and nothing opens.
void run_dialer_popup();

// Hooks: every program defines these.
//
// The hook slot each program fills (programs/tavroN/phone_hooks.cpp): the
// marked names of a printed phone list (operation PHONE_SELECT_*, slot
// 0..15); the result of a test is 1 when the slot is marked. Programs that
// print no phone list answer 0.
int phone_select_hook(int operation, int slot);
