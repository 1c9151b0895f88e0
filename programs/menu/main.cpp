// TAVRO.EXE (PTAVRO.EXE from edition 500 on), the main menu of the suite: starts a module program with the
// command line of the launch the user picks, and is started again by the
// module's hand-back. Esc leaves the suite.
//
// TAVRO.EXE --developer also offers the launches that only try the command
// lines (start and leave at once, return at once, the import's launch
// value). The switch and the launch last started travel to the next run of
// the menu in the environment variable TAVRO_MENU_RETURN ("GROUP ENTRY
// DEVELOPER"), which the module programs pass on unchanged; the menu reads
// it only when it was started by a hand-back row.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "launch_row.h"
#include "launch_table.h"
#include "menu_files.h"
#include "menu_screen.h"
#include "engine/engine_error.h"
#include "platform/break_keys.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_start.h"
#include "platform/text.h"
#include "platform/text_screen.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

constexpr int MODULE_LIST_LEFT = 20;
constexpr int MODULE_LIST_TOP = 60;
constexpr int MODULE_LIST_WIDTH = 200;
constexpr int MODULE_ROW = 24;
constexpr int ENTRY_LIST_LEFT = 240;
constexpr int ENTRY_LIST_TOP = 60;
constexpr int ENTRY_LIST_WIDTH = 380;
constexpr int ENTRY_ROW = 19;
constexpr int FIRST_YEAR = 1994;
constexpr int YEAR_COUNT = 16;
constexpr int NOTICE_Y = 282;
constexpr int HINT_Y = 304;
constexpr int GREY = 8;
constexpr const char* RETURN_VARIABLE = "TAVRO_MENU_RETURN";
constexpr const char* DEVELOPER_SWITCH = "--developer";

struct MenuState {
    MenuFonts fonts;
    MenuSettings settings;
    int module;          // the marked module group
    int entry;           // the marked launch among the group's offered ones
    bool developer;      // the developer launches are offered
    bool built[MODULE_GROUP_COUNT];  // the group's program is in the suite's folder
    bool in_entries;     // the keys move in the launch list
    std::string notice;  // the line under the lists
    std::string account_name;
    int year_index;
    bool parameters_missing;
};

MenuState state;

// The launches of a group the menu offers, as indexes into its table.
std::vector<int> offered_entries(const ModuleGroup& group) {
    std::vector<int> offered;
    for (int i = 0; i < group.entry_count; ++i) {
        if (!group.entries[i].developer || state.developer) {
            offered.push_back(i);
        }
    }
    return offered;
}

bool program_built(const ModuleGroup& group) {
    return access(program_path(group.program).c_str(), X_OK) == 0;
}

void set_text(const Font& font, int colour, int align_x) {
    text_set_font(&font);
    text_set_face(TEXT_FACE_PLAIN);
    text_set_spacing(0);
    text_set_align(align_x, TEXT_ALIGN_TOP);
    text_set_colour(colour, TEXT_NO_BACKGROUND);
}

void draw_settings_line() {
    gfx_fill_rect(0, 326, 639, 349, 1);
    set_text(state.fonts.small, 15, TEXT_ALIGN_LEFT);
    const std::string line =
        std::string("F2 Mouse help: ") + (state.settings.hover_help_switch == 1 ? "On" : "Off") +
        "     F3 Print to: " + (state.settings.printer_flag == 1 ? "Printer" : "Print file") +
        "     F4 Pointer: " + (state.settings.pointer_style == 2 ? "Hand" : "Arrow") +
        "     Esc Leave";
    text_draw(20, 331, line.c_str());
}

// How to use the menu, above the settings line.
void draw_hint_line() {
    set_text(state.fonts.small, 0, TEXT_ALIGN_LEFT);
    text_draw(MODULE_LIST_LEFT, HINT_Y,
              state.in_entries
                  ? "Up/Down choose   Enter or a click opens   Left or Esc back to the modules"
                  : "Up/Down choose   Enter, Right or a click shows its entries   Esc leaves");
}

void draw_menu() {
    mouse_hide();
    gfx_set_page(0);
    gfx_set_fill_solid();
    gfx_set_line_style(GFX_LINE_SOLID);
    gfx_fill_rect(0, 0, 639, 349, 7);
    gfx_fill_rect(0, 0, 639, 34, 1);
    set_text(state.fonts.large, 15, TEXT_ALIGN_CENTRE);
    text_draw(320, 7, "TAVRO Organizer");
    gfx_fill_rect(MODULE_LIST_LEFT - 6, MODULE_LIST_TOP - 8, MODULE_LIST_LEFT + MODULE_LIST_WIDTH + 6,
                  MODULE_LIST_TOP + MODULE_GROUP_COUNT * MODULE_ROW + 8, 15);
    gfx_rect(MODULE_LIST_LEFT - 6, MODULE_LIST_TOP - 8, MODULE_LIST_LEFT + MODULE_LIST_WIDTH + 6,
             MODULE_LIST_TOP + MODULE_GROUP_COUNT * MODULE_ROW + 8, 1);
    // A module whose program is not built is greyed, with the word
    // "not built" at the right of its row; its launches are greyed too.
    for (int i = 0; i < MODULE_GROUP_COUNT; ++i) {
        const int y = MODULE_LIST_TOP + i * MODULE_ROW;
        const bool on = i == state.module;
        gfx_fill_rect(MODULE_LIST_LEFT, y, MODULE_LIST_LEFT + MODULE_LIST_WIDTH, y + MODULE_ROW - 2,
                      on ? (state.in_entries ? 9 : 1) : 15);
        const int colour = on ? 15 : (state.built[i] ? 0 : GREY);
        set_text(state.fonts.medium, colour, TEXT_ALIGN_LEFT);
        text_draw(MODULE_LIST_LEFT + 8, y + 3, MODULE_GROUPS[i].title);
        if (!state.built[i]) {
            set_text(state.fonts.small, colour, TEXT_ALIGN_RIGHT);
            text_draw(MODULE_LIST_LEFT + MODULE_LIST_WIDTH - 6, y + 5, "not built");
        }
    }
    const ModuleGroup& group = MODULE_GROUPS[state.module];
    const std::vector<int> offered = offered_entries(group);
    const int rows = static_cast<int>(offered.size());
    const int entries_bottom = ENTRY_LIST_TOP + rows * ENTRY_ROW + 8;
    gfx_fill_rect(ENTRY_LIST_LEFT - 6, ENTRY_LIST_TOP - 8, ENTRY_LIST_LEFT + ENTRY_LIST_WIDTH + 6,
                  entries_bottom, 15);
    gfx_rect(ENTRY_LIST_LEFT - 6, ENTRY_LIST_TOP - 8, ENTRY_LIST_LEFT + ENTRY_LIST_WIDTH + 6,
             entries_bottom, 1);
    const bool built = state.built[state.module];
    for (int i = 0; i < rows; ++i) {
        const int y = ENTRY_LIST_TOP + i * ENTRY_ROW;
        const bool on = state.in_entries && i == state.entry;
        gfx_fill_rect(ENTRY_LIST_LEFT, y, ENTRY_LIST_LEFT + ENTRY_LIST_WIDTH, y + ENTRY_ROW - 2,
                      on ? (built ? 1 : GREY) : 15);
        set_text(state.fonts.small, on ? 15 : (built ? 0 : GREY), TEXT_ALIGN_LEFT);
        text_draw(ENTRY_LIST_LEFT + 8, y + 2, group.entries[offered[static_cast<size_t>(i)]].label);
    }
    if (!built) {
        set_text(state.fonts.small, GREY, TEXT_ALIGN_LEFT);
        const std::string line = std::string(group.program) + " is not built: nothing here opens.";
        text_draw(ENTRY_LIST_LEFT, entries_bottom + 6, line.c_str());
    }
    set_text(state.fonts.small, 1, TEXT_ALIGN_LEFT);
    text_draw(MODULE_LIST_LEFT, NOTICE_Y, state.notice.c_str());
    draw_hint_line();
    draw_settings_line();
    mouse_show();
}

std::vector<std::string> year_names() {
    std::vector<std::string> names;
    for (int i = 0; i < YEAR_COUNT; ++i) {
        names.push_back("Fiscal year " + std::to_string(FIRST_YEAR + i));
    }
    return names;
}

// Asks for the values the launch needs; false when the user backs out.
// The box that says a database of the directory is damaged and what tells
// more; the trace names the file.
void show_damaged_box(const char* file) {
    trace_event("db damaged %s", file);
    if (engine_damage.code != 0) {
        char text[256];
        trace_event("db damage %s", engine_damage_text(text, sizeof text));
        engine_damage_clear();
    }
    show_notice_box(state.fonts, {std::string(file) + " is damaged:",
                                  std::string("tdbtool check ") + file + " tells how."});
}

bool ask_launch_values(const ModuleGroup& group, const LaunchEntry& entry, LaunchValues* values) {
    values->forecast_type = group.first_forecast_type;
    values->year_index = state.year_index;
    values->import_value = 0;
    values->account_name = state.account_name;
    if (entry.asks & ASK_FORECAST_TYPE) {
        const std::vector<std::string> types = {FORECAST_TYPE_NAMES[group.first_forecast_type],
                                                FORECAST_TYPE_NAMES[group.first_forecast_type + 1]};
        const int chosen = choose_from_list(state.fonts, "Forecast Type", types, 0);
        if (chosen < 0) {
            return false;
        }
        values->forecast_type = group.first_forecast_type + chosen;
    }
    if (entry.asks & ASK_YEAR) {
        const int chosen =
            choose_from_list(state.fonts, "Fiscal Year", year_names(), state.year_index - 1);
        if (chosen < 0) {
            return false;
        }
        values->year_index = chosen + 1;
        state.year_index = values->year_index;
    }
    if (entry.asks & ASK_ACCOUNT) {
        const char* title = group.layout == LAYOUT_FORECASTER ? "Account" : "Customer";
        // Editing a forecast offers the accounts whose forecasts are stored
        // for that type and year; otherwise (or with none) the customers.
        std::vector<std::string> names;
        bool damaged = false;
        const char* damaged_file = nullptr;
        if (group.layout == LAYOUT_FORECASTER && entry.mode == 5) {
            names = read_forecast_accounts(values->forecast_type, values->year_index, 500, &damaged);
            if (damaged) damaged_file = "FORECAST.TDB";
        }
        if (damaged_file == nullptr && names.empty()) {
            names = read_customer_names(500, &damaged);
            if (damaged) damaged_file = "CUSTOMER.TDB";
        }
        if (damaged_file != nullptr) {
            // A damaged file is said before anything is typed; the launch
            // goes no further.
            show_damaged_box(damaged_file);
            return false;
        }
        bool type_it = names.empty();
        if (!names.empty()) {
            names.insert(names.begin(), "(Type a name)");
            const int chosen = choose_from_list(state.fonts, title, names, 1);
            if (chosen < 0) {
                return false;
            }
            if (chosen == 0) {
                type_it = true;
            } else {
                values->account_name = names[static_cast<size_t>(chosen)];
            }
        }
        if (type_it && !type_line(state.fonts, title, &values->account_name, ACCOUNT_NAME_MAX)) {
            return false;
        }
        if (values->account_name.empty()) {
            return false;
        }
        state.account_name = values->account_name;
    }
    if (entry.asks & ASK_IMPORT_VALUE) {
        const int chosen = choose_from_list(state.fonts, "Launch Value",
                                            {"0", "1"}, 0);
        if (chosen < 0) {
            return false;
        }
        values->import_value = chosen;
    }
    return true;
}

// Starts the launch in place of the menu; returns only when it could not.
void start_launch(const ModuleGroup& group, const LaunchEntry& entry) {
    if (!program_built(group)) {
        show_notice_box(state.fonts, {std::string(group.title) + " is not built yet:",
                                      std::string(group.program) + " is not in the suite's folder."});
        return;
    }
    LaunchValues values;
    if (!ask_launch_values(group, entry, &values)) {
        return;
    }
    const std::vector<std::string> row = build_launch_row(group, entry, values, state.settings);
    const std::string kept = std::to_string(state.module) + " " +
                             std::to_string(static_cast<int>(&entry - group.entries)) + " " +
                             (state.developer ? "1" : "0");
    setenv(RETURN_VARIABLE, kept.c_str(), 1);
    std::vector<const char*> args;
    for (const std::string& arg : row) {
        args.push_back(arg.c_str());
    }
    args.push_back(nullptr);
    mouse_hide();
    break_traps_remove();
    program_replace(group.program, args.data());
    const int error = errno;
    break_traps_install();
    mouse_show();
    show_notice_box(state.fonts, {std::string(group.program) + " could not be started:",
                                  std::strerror(error)});
}

// The function keys are numbered on from F1, so plus 1, 2 and 3 are the F2, F3 and F4 of the
// settings line. F2 and F4 change only the state and reach the modules in the launch row; F3 is
// also saved. Other scan codes do nothing.
void toggle_setting(int scan) {
    if (scan == SCAN_F1 + 1) {
        state.settings.hover_help_switch = state.settings.hover_help_switch == 1 ? 0 : 1;
    } else if (scan == SCAN_F1 + 2) {
        const int flag = state.settings.printer_flag == 1 ? 0 : 1;
        // With a parameter file present the flag changes only if the save worked, so screen and
        // file agree. If it was missing at the start, the choice holds for this run alone.
        if (save_printer_flag(flag) == 0 || state.parameters_missing) {
            state.settings.printer_flag = flag;
        } else {
            state.notice = "The printer setting could not be saved in TAVPARAM.TDB.";
        }
    } else if (scan == SCAN_F1 + 3) {
        state.settings.pointer_style = state.settings.pointer_style == 2 ? 1 : 2;
    }
}

int load_menu_fonts() {
    struct {
        Font* font;
        const char* file;
    } const fonts[] = {{&state.fonts.small, "HLV13.GFT"},
                       {&state.fonts.medium, "HLV16.GFT"},
                       {&state.fonts.large, "HLV20.GFT"}};
    for (const auto& f : fonts) {
        if (font_load(f.font, f.file) != FONT_OK) {
            text_screen_clear();
            text_screen_print("\n\n  ");
            text_screen_print(MENU_PROGRAM_NAME);
            text_screen_print(" cannot load the font file ");
            text_screen_print(f.file);
            text_screen_print(" from this directory.\n  Prepare the data directory with tavro-init.\n");
            return -1;
        }
    }
    return 0;
}

void set_hand_back_notice(const HandBack& back) {
    if (!back.present) {
        return;
    }
    const char* title = module_title_for_number(back.module_number);
    // Module 7 with an import and value 1 gives "Back from Calendar: import done, launch value 1."
    // A number outside 4 to 8 reads as "a module".
    state.notice = std::string("Back from ") + (title != nullptr ? title : "a module");
    if (back.import_done) {
        state.notice += ": import done, launch value " + std::to_string(back.import_value);
    }
    state.notice += ".";
}

// After a hand-back: the developer switch and the launch last started, from
// the environment, when that launch belongs to the module that came back;
// else the first group of that module, on its first launch.
void mark_returning_launch(const HandBack& back) {
    if (!back.present) {
        return;
    }
    int group = -1;
    int entry = -1;
    int developer = 0;
    const char* kept = std::getenv(RETURN_VARIABLE);
    if (kept != nullptr && std::sscanf(kept, "%d %d %d", &group, &entry, &developer) == 3) {
        state.developer = developer == 1;
    }
    if (group < 0 || group >= MODULE_GROUP_COUNT ||
        MODULE_GROUPS[group].module_number != back.module_number) {
        group = -1;
        entry = -1;
        for (int i = 0; i < MODULE_GROUP_COUNT && group < 0; ++i) {
            if (MODULE_GROUPS[i].module_number == back.module_number) {
                group = i;
            }
        }
        if (group < 0) {
            return;
        }
    }
    state.module = group;
    state.in_entries = true;
    state.entry = 0;
    const std::vector<int> offered = offered_entries(MODULE_GROUPS[group]);
    for (size_t i = 0; i < offered.size(); ++i) {
        if (offered[i] == entry) {
            state.entry = static_cast<int>(i);
        }
    }
}

// One pass of the menu's keys and clicks; false when the user leaves.
bool menu_step() {
    const MenuInput input = wait_menu_input();
    const ModuleGroup& group = MODULE_GROUPS[state.module];
    const std::vector<int> offered = offered_entries(group);
    const int entry_count = static_cast<int>(offered.size());
    if (input.kind == INPUT_RIGHT_CLICK || (input.kind == INPUT_KEY && input.code == KEY_ESC)) {
        if (state.in_entries) {
            state.in_entries = false;
            return true;
        }
        return false;
    }
    if (input.kind == INPUT_CLICK) {
        const int module = list_row_at(MODULE_LIST_LEFT, MODULE_LIST_TOP, MODULE_LIST_WIDTH,
                                       MODULE_ROW, MODULE_GROUP_COUNT, input.x, input.y);
        if (module >= 0) {
            state.module = module;
            state.entry = 0;
            state.in_entries = true;
            return true;
        }
        const int entry = list_row_at(ENTRY_LIST_LEFT, ENTRY_LIST_TOP, ENTRY_LIST_WIDTH, ENTRY_ROW,
                                      entry_count, input.x, input.y);
        if (entry >= 0) {
            state.entry = entry;
            state.in_entries = true;
            draw_menu();
            start_launch(group, group.entries[offered[static_cast<size_t>(entry)]]);
        }
        return true;
    }
    if (input.code == KEY_ENTER || input.code == KEY_TAB) {
        if (!state.in_entries) {
            state.in_entries = true;
            state.entry = 0;
        } else if (input.code == KEY_ENTER) {
            start_launch(group, group.entries[offered[static_cast<size_t>(state.entry)]]);
        }
        return true;
    }
    if (input.code != 0) {
        return true;
    }
    int& marked = state.in_entries ? state.entry : state.module;
    const int count = state.in_entries ? entry_count : MODULE_GROUP_COUNT;
    switch (input.scan) {
    case SCAN_UP: marked = marked > 0 ? marked - 1 : count - 1; break;
    case SCAN_DOWN: marked = marked + 1 < count ? marked + 1 : 0; break;
    case SCAN_HOME: marked = 0; break;
    case SCAN_END: marked = count - 1; break;
    case SCAN_RIGHT:
        if (!state.in_entries) {
            state.in_entries = true;
            state.entry = 0;
        }
        break;
    case SCAN_LEFT:
    case SCAN_SHIFT_TAB: state.in_entries = false; break;
    default: toggle_setting(input.scan); break;
    }
    if (!state.in_entries) {
        state.entry = 0;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    state.settings = MenuSettings{1, 0, 2};
    state.year_index = 1;
    const HandBack back = read_hand_back(argc, argv, &state.settings);
    state.developer = argc == 2 && std::strcmp(argv[1], DEVELOPER_SWITCH) == 0;
    for (int i = 0; i < MODULE_GROUP_COUNT; ++i) {
        state.built[i] = program_built(MODULE_GROUPS[i]);
    }
    mark_returning_launch(back);
    if (load_menu_fonts() != 0) {
        text_screen_read_key();
        return 1;
    }
    const int flag = read_printer_flag();
    state.parameters_missing = flag == -1;
    const bool parameters_damaged = flag == -2;
    state.settings.printer_flag = flag == 1 ? 1 : 0;
    const ClockDate today = clock_today();
    // Past the suite's last year today is 12-31-2009, as in the modules.
    if (today.year >= FIRST_YEAR + YEAR_COUNT) {
        state.year_index = YEAR_COUNT;
    } else if (today.year >= FIRST_YEAR) {
        state.year_index = today.year - FIRST_YEAR + 1;
    }
    set_hand_back_notice(back);
    if (state.parameters_missing) {
        state.notice = "TAVPARAM.TDB is missing: prepare this directory with tavro-init.";
    }
    if (parameters_damaged) {
        state.notice = "TAVPARAM.TDB is damaged: tdbtool check TAVPARAM.TDB tells how.";
    }
    break_traps_install();
    video_show(VIDEO_GRAPHICS);
    mouse_reset();
    mouse_show();
    if (parameters_damaged) {
        // Said before the first key is taken, over the menu it belongs to.
        draw_menu();
        show_damaged_box("TAVPARAM.TDB");
    }
    do {
        draw_menu();
    } while (menu_step());
    break_traps_remove();
    mouse_hide();
    return 0;
}
