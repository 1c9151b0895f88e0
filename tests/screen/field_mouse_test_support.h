// Helpers of the mouse half's tests: the balloon calls recorded, script
// events, and a fixture that starts every case from a fresh field screen.
#pragma once

#include <string>
#include <vector>

#include "field_editor_test_support.h"
#include "field_mouse.h"
#include "icon_row.h"
#include "tapbox_row.h"


// Every balloon call: its routine, code and place.
struct BalloonCall {
    std::string routine;
    int code, x, y;
    bool operator==(const BalloonCall& o) const {
        return routine == o.routine && code == o.code && x == o.x && y == o.y;
    }
};
inline std::vector<BalloonCall> balloons;
inline int dialer_runs = 0;

inline void ctest_snap_dir() {
    static std::string dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/tavro-mouse-snaps-XXXXXX";
        const char* made = mkdtemp(pattern);
        dir = made != nullptr ? made : "/tmp";
        setenv("TAVRO_SNAP_DIR", dir.c_str(), 1);
    }
}

// Events of the input script, one a line.
inline void script(const std::string& lines) {
    char error[200];
    if (!input_script_load_text(lines.c_str(), error, sizeof error)) ADD_FAILURE() << error;
}

// A pause in the script: the next events wait until the field has polled
// a while without a new one (the hover has seen the pointer where it is).
// Two clicks in a row need it too: the driver keeps only the place of the
// last release, and script events come one a poll, faster than any hand.
inline const char* const SETTLE = "snap settle\n";

constexpr int MOUSE_X_LEFT = 81, MOUSE_Y_TOP = 115, MOUSE_X_RIGHT = 309;

class FieldMouseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ctest_snap_dir();
        prepare_field_screen();
        balloons.clear();
        dialer_runs = 0;
        field_mouse_state = FieldMouseState{};
        module_state.module_id = MODULE_CUSTOMER_LIST;
        module_state.mode_word = MODE_NEW;
        module_state.field_code = 100;
        module_state.field_exit_status = STATUS_UNCHANGED;
        module_state.last_key = LAST_KEY_UNSET;
        module_state.chosen_row = -1;
        std::memcpy(module_state.help_screen_number, "123", 4);
    }
    int run_field() { return edit_field(40, MOUSE_X_LEFT, MOUSE_Y_TOP, MOUSE_X_RIGHT); }
};

constexpr int NONE = 0;
constexpr int ENTER = 13;
