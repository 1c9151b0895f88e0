// The call report's units run in this process over the report image, as
// the program's own screens use them: the module set, the Tapbox row off,
// the arrow pointer and a ready printer (a printout goes on without a
// question).
#pragma once

#include <cstdlib>

#include "../shell/dialog_test_support.h"
#include "call_report_state.h"
#include "module_state.h"

class CallReportUnitTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        reset_call_report_state();
        module_state.module_id = MODULE_SALES_CALL_REPORT;
        module_state.key_icon_switch = KEY_ICONS_OFF;
        module_state.pointer_style = POINTER_STYLE_ARROW;
        setenv("TAVRO_LPT1_STATUS", "0x90", 1);
    }
    void TearDown() override {
        unsetenv("TAVRO_LPT1_STATUS");
        DialogTest::TearDown();
    }

    SalesCallReportRecord& image() { return call_report_state.call_report_image; }
};
