// The module state: every value that the subsystems of a module program read
// or write, in one plain record, with the constant families that name its
// values (MODULE_ numbers, MODE_ values, MSG_ message numbers, LAUNCH_
// action texts).
#pragma once

#include <cstdint>

#include "text.h"

// Module numbers (`module_id`).
constexpr int MODULE_CUSTOMER_LIST = 1;
constexpr int MODULE_PHONE_LIST = 2;
constexpr int MODULE_ORDERS_QUOTES = 3;
constexpr int MODULE_SALES_FORECASTER = 4;
constexpr int MODULE_SALES_CALL_REPORT = 5;
constexpr int MODULE_EXPENSE = 6;
constexpr int MODULE_CALENDAR = 7;
constexpr int MODULE_ACTIVITY_TICKLER = 8;
constexpr int MODULE_SALES_CYCLE_PLANNER = 9;
constexpr int MODULE_IMPORT = 20;  // while the import runs from the calendar/tickler menu

// Values of `mode_word`.
constexpr int MODE_EDIT = 5;
constexpr int MODE_PRINT = 10;
constexpr int MODE_NEW = 15;
constexpr int MODE_DIAL = 20;
constexpr int MODE_TODAY_REPORT = 20;  // expense program's launch mode: a report for today
constexpr int MODE_TRANSFER = 25;
constexpr int MODE_EXPORT = 45;
constexpr int MODE_DELETE = 50;
constexpr int MODE_DAY_STEP_FROM_EDIT = 58;
constexpr int MODE_DAY_STEP_FROM_VIEW = 59;
constexpr int MODE_LEAVE = 99;
constexpr int MODE_IMPORT_DONE = 190;  // 190 + the launch value (0 or 1)
constexpr int MODE_OTHER_VIEW = 199;
constexpr int MODE_NO_PARAMETERS = 9999;  // also: hand back without the "Returning To" notice

// Message numbers of show_message.
constexpr int MSG_ILLEGAL_INPUT = 1;
constexpr int MSG_CONFIRM = 5;
constexpr int MSG_NO_INFORMATION = 7;
constexpr int MSG_RETURNING_BASE = 14;  // + module number: "Returning To" ... "Main Menu"
constexpr int MSG_CREATING_BASE = 29;   // + module number: "Creating" ... "Database"
constexpr int MSG_LOADING_PHONE_LIST = 82;
constexpr int MSG_LOADING_EXPENSE = 85;
constexpr int MSG_LOADING_TICKLER = 86;
constexpr int MSG_LOADING_CALENDAR = 87;
constexpr int MSG_LOADING_PRODUCT = 90;
constexpr int MSG_LOADING_PRODUCT_CATEGORY = 91;
constexpr int MSG_CLOSE = 100;
constexpr int MSG_NOT_INSTALLED_BASE = 299;
constexpr int MSG_SELECT_ENTRY_BASE = 309;
constexpr int MSG_NO_ON_FILE = 369;
constexpr int MSG_NO_NUMBER = 398;
constexpr int MSG_NO_NAMES = 399;
constexpr int MSG_LOADING_SELECT_DATE = 403;
constexpr int MSG_RANGE_BASE = 420;
constexpr int MSG_NONE_SELECTED = 500;
constexpr int MSG_REPLACE_DAY = 650;

// Action texts of the launch command lines (compared as exact texts).
constexpr const char* LAUNCH_TICKLER_DAY = "1";
constexpr const char* LAUNCH_EXPENSE_EDIT = "3";
constexpr const char* LAUNCH_EXPENSE_PRINT = "4";
constexpr const char* LAUNCH_IMPORT = "49";
constexpr const char* LAUNCH_RETURN = "89";

// `pointer_style` 1: the driver's own arrow; any other value: the hand.
constexpr int POINTER_STYLE_ARROW = 1;
constexpr int POINTER_STYLE_HAND = 2;

// `key_icon_switch` 9: the Tapbox row is off.
constexpr int KEY_ICONS_OFF = 9;

// Fonts by number (1..6 in load order) and their index in `fonts`.
constexpr int FONT_HLV13 = 0;
constexpr int FONT_HLV16 = 1;
constexpr int FONT_HLV20 = 2;
constexpr int FONT_SSM15 = 3;
constexpr int FONT_BIT5X8 = 4;
constexpr int FONT_BIT5X7 = 5;

constexpr int EDIT_BUFFER_SIZE = 82;
constexpr int LIST_SLOTS = 16;
constexpr int LIST_KEY_SIZE = 74;
constexpr int LIST_DISPLAY_SIZE = 31;

// One entry of the list slot table: a key text and a display text (105
// bytes together; a name copied in may use the whole entry).
struct ListSlot {
    char key_text[LIST_KEY_SIZE];
    char display_text[LIST_DISPLAY_SIZE];
};
static_assert(sizeof(ListSlot) == 105);

// The organizer parameters record as stored (18 bytes; layout in
// parameters.h). Every field is raw bytes; the numbers are 16-bit
// little-endian.
struct ParameterRecord {
    char key[2];
    uint8_t key_icon_switch[2];
    uint8_t video_mode[2];
    char area_code[4];
    uint8_t fiscal_start_quarter[2];
    uint8_t printer_flag[2];
    char mileage_rate[3];
    char spare;
};
static_assert(sizeof(ParameterRecord) == 18);

// Pop-up utility slots: 0 tickler, 1 calendar, 2 dialer.
constexpr int UTILITY_SLOTS = 3;
constexpr int UTILITY_KEY_CAP_WORDS = 6;

// The module state is made of sub-records, each a plain record whose
// members start at their values at the program's start (all zero), so
// that a reset is one assignment and a sub-record is kept or put back
// whole by one copy. The sub-records are the bases of ScreenContext and
// ModuleState, so every unit reads and writes a word by its own name
// (module_state.day_number); a sub-record is reached whole through the
// base: `const CurrentDate kept = module_state;` takes the date words and
// `current_date_words() = kept;` puts them back.

// The run of the screen being worked on.
struct ScreenRun {
    int module_id = 0;
    int mode_word = 0;
    int sub_mode = 0;
    int answer_word = 0;
    int back_out_flag = 0;  // 99 after a back-out of the date-selection menu
    int range_step = 0;     // expense date range: 25 start date, 30 end date, else no range
};

// The field editor's words of the field being edited: what an overlay
// over it (a box, a question, a balloon, the help viewer, a pop-up) keeps
// whole and puts back (overlay.h).
struct FieldWords {
    char edit_buffer[EDIT_BUFFER_SIZE] = {};
    int field_code = 0;
    int field_exit_status = 0;
    int entry_mode = 0;
    int small_field_box = 0;
    int field_box_mode = 0;
    int previous_field_flag = 0;
    int chosen_row = 0;
    int key_icon_layout = 0;            // the Tapbox layout
    char help_screen_number[4] = {};    // three digits and NUL
};

// The rest of the screen's editing words: the key that ended the field
// (an answer of the overlays, so they do not keep it) and what the screens
// note about their fields.
struct FieldProgress {
    int last_key = 0;
    int fine_changed = 0;
    int forecast_view = 0;          // forecasters: 1 monthly, 2 summary, 0 not on screen
    int current_amount_field = 0;   // expense form: the amount field being edited, 1..17
    // An expense field handed back by a click and resumed later (entry
    // mode 999): where its cursor stood and its text then.
    int interrupted_cursor_x = 0;
    int interrupted_index = 0;
    char interrupted_text[16] = {};
    // 1 while the screens of a utility opened over the program run: the
    // field editor follows the utilities' own rules there (a day line in
    // edit mode keeps its text) in place of the program build's.
    int utility_fields = 0;
};

// The current date.
struct CurrentDate {
    int current_month = 0;  // 1..12
    int current_day = 0;    // 1..31
    int year_index = 0;     // 1..16 for 1994..2009
    int day_of_year = 0;
    int day_number = 0;
};

// The list entries (also the event transfer's copied texts).
struct ListEntries {
    ListSlot list_slot_table[LIST_SLOTS] = {};
    int slot_index = 0;
};

// The date pop-up's re-dating and the event transfer.
struct TransferWords {
    int expense_redated = 0;
    int transfer_state = 0;
    int marked_count = 0;
    char transfer_help_number[4] = {};  // the help screen number set aside while events are marked
};

// The screen context: the words of the screen being worked on, that a
// pop-up over it (the tickler, calendar or dialer utility) keeps whole
// while it runs and puts back whole after it, so that the interrupted
// field goes on as it stood. The pop-up starts its own screens from a
// clean context (start_utility_context in screensave.h): only the
// Tapbox layout, the help screen number, the sub-mode and the current date
// are carried in as their starting values. A word that belongs to one
// screen's work goes in one of these sub-records; a setting that outlives
// screens (mouse help, the Tapbox row switch, the parameters) goes in
// the sub-records of ModuleState itself.
struct ScreenContext : ScreenRun, FieldWords, FieldProgress, CurrentDate, ListEntries, TransferWords {};

// What the program was started as.
struct ProgramWords {
    int standalone_flag = 0;  // 9 in the stand-alone calendar and tickler program
    int forecast_type = 0;    // forecasters: 1 account, 2 account and product, 3 product, 4 category
    int report_scope = 0;     // forecasters: the command-line report scope times ten, 0 none
};

// The settings: from the command line and from the parameters record.
struct ModuleSettings {
    int hover_help_switch = 0;  // 1: mouse-help balloons on
    int printer_flag = 0;       // 1 printer, 0 print file, 2 print file this once
    int pointer_style = 0;
    int printer_icon_style = 0;
    int key_icon_switch = 0;
    char area_code[4] = {};
    int fiscal_start_quarter = 0;
    char mileage_rate_text[4] = {};  // "." + two digits + NUL
    ParameterRecord parameters = {}; // the whole record, with the saved video mode
};

// The pop-up words: which utilities are open and done, their key caps,
// and whether a pop-up moved the current date.
struct PopupWords {
    int utility_active[UTILITY_SLOTS] = {};
    int utility_done[UTILITY_SLOTS] = {};
    int utility_key_caps[UTILITY_KEY_CAP_WORDS] = {};
    int popup_date_changed[2] = {};  // 0 tickler, 1 calendar
};

// Balloons, progress, and the mouse routines' last values.
struct PointerWords {
    int balloon_x = 0, balloon_y = 0;
    int32_t records_loaded = 0;
    int text_width = 0;
    int button_count = 0;
    int pointer_x_last = 0, pointer_y_last = 0;
    int release_count = 0;
};

// Fonts 1..6 and the fill pattern of patterned fills.
struct DrawingResources {
    Font fonts[FONT_COUNT] = {};
    uint8_t fill_pattern[8] = {};
};

struct ModuleState : ScreenContext, ProgramWords, ModuleSettings, PopupWords, PointerWords, DrawingResources {};

extern ModuleState module_state;

// The sub-records of the module state, to put one back whole.
inline CurrentDate& current_date_words() { return module_state; }
inline FieldWords& field_words() { return module_state; }
inline ScreenContext& screen_context() { return module_state; }
inline PopupWords& popup_words() { return module_state; }

// Puts every word back to its value at the program's start (all zero),
// the fonts freed.
void reset_module_state();
