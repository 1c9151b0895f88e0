// The caption sets of the Tapbox row and the choice of a layout for each:
// which keys a screen shows, and the caption that says what each does.
#include <cstring>

#include "edition.h"
#include "icons_drawing.h"
#include "module_state.h"
#include "tapbox_row.h"

namespace {

// Turns a caption set into the words above the Tapbox keys and the layout of the keys themselves.
// choose_key_icon_layout makes the decision from the field code, mode, edition and the program's
// build rules; key_icon_captions and set_key_icon_layout both call it, so captions and keys agree
// as long as that state does not change between them. draw_key_icon_captions is the full path: it
// writes the captions, then has set_key_icon_layout store the layout and ranges and draw the row.
constexpr int CAPTION_Y = 291;
constexpr int CAPTION_COLOUR = 13;
constexpr int CAPTION_FACE = 48;
constexpr int LIST_CAPTION_COLOUR = 5;
constexpr int LIST_CAPTION_FACE = 49;
constexpr int CAPTION_PITCH = 6;

bool field_is(int a, int b) { return module_state.field_code == a || module_state.field_code == b; }

const TapboxCaption LIST_CAPTIONS[] = {{"Exit", 110}, {"Previous", 229}, {"More", 373}, {"Help", 504}};
const TapboxCaption PICKER_PRINT_CAPTIONS[] = {
    {"Exit", 88}, {"Print", 195}, {"Previous", 295}, {"More", 417}, {"Help", 527}};
const TapboxCaption PICKER_TRANSFER_CAPTIONS[] = {
    {"Exit", 88}, {"Transfer", 187}, {"Previous", 295}, {"More", 417}, {"Help", 527}};
const TapboxCaption DELETE_LIST_CAPTIONS[] = {
    {"Exit", 88}, {"Delete", 191}, {"Previous", 295}, {"More", 417}, {"Help", 527}};
const TapboxCaption NEW_DAY_CAPTIONS[] = {{"Exit", 70},     {"Save & Exit", 145}, {"Previous Day", 236},
                                          {"Next Day", 343}, {"Transfer", 438},    {"Help", 544}};
const TapboxCaption STORED_DAY_CAPTIONS[] = {{"Exit", 49},         {"Delete", 116},   {"Save & Exit", 176},
                                             {"Export", 265},      {"Previous Day", 320}, {"Next Day", 406},
                                             {"Transfer", 480},    {"Help", 565}};
const TapboxCaption NEW_EXPENSE_CAPTIONS[] = {
    {"Exit", 88}, {"Save & Exit", 177}, {"Previous Day", 283}, {"Next Day", 404}, {"Help", 528}};
const TapboxCaption STORED_EXPENSE_CAPTIONS[] = {{"Exit", 59},      {"Delete", 135},       {"Save & Exit", 206},
                                                 {"Export", 302},   {"Previous Day", 368}, {"Next Day", 462},
                                                 {"Help", 555}};
const TapboxCaption EXPENSE_PRINT_CAPTIONS[] = {
    {"Exit", 109}, {"Save and Print", 211}, {"Print Only", 354}, {"Help", 504}};
const TapboxCaption NEW_REPORT_CAPTIONS[] = {
    {"Exit", 88}, {"Save & Exit", 176}, {"Save & Return", 282}, {"Next Screen", 395}, {"Help", 526}};
const TapboxCaption STORED_REPORT_CAPTIONS[] = {{"Exit", 71},   {"Delete", 159},      {"Save & Exit", 240},
                                                {"Export", 350}, {"Next Screen", 428}, {"Help", 544}};

// N comes from the table itself, so a caption table with more than 8 entries stops the build
// instead of overrunning out. Only the text pointers are copied; they point to string literals,
// which last for the whole run.
template <int N>
int copy_captions(const TapboxCaption (&from)[N], TapboxCaption out[TAPBOX_MAX_CAPTIONS]) {
    static_assert(N <= TAPBOX_MAX_CAPTIONS);
    for (int i = 0; i < N; ++i) out[i] = from[i];
    return N;
}

// Replaces one caption text by another in a copied row.
void replace_caption(TapboxCaption* row, int count, const char* from, const char* to, int x) {
    // Matches by content, so a caption that is not in the row changes nothing. Only the copied row
    // is altered, never the constant table.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(row[i].text, from) == 0) {
            row[i].text = to;
            // A negative x keeps the place of the caption that was replaced.
            if (x >= 0) row[i].x = x;
        }
}

}  // namespace

int expense_form_caption_set() {
    return get_edition() >= EDITION_PERSONAL ? CAPTION_SET_EXPENSE_PERSONAL : CAPTION_SET_EXPENSE_SALES;
}

TapboxChoice choose_key_icon_layout(int caption_set) {
    const TapboxBuildRules& rules = TAPBOX_BUILD_RULES;
    // The starting choice uses the set's own number as the layout, with every key that layout
    // holds and no small letters. Sets without a case below keep it, and so do 38 and 39 in a
    // program without other_module_fields.
    TapboxChoice choice{caption_set, -1, false};
    switch (caption_set) {
        case 1:
        case 7:
            choice = {11, 5, false};
            // Field 512 or 522 turns the five-key layout 11 into the six-key layout 7; 112 and 122
            // do so only where the build rule allows it. Key counts here have to match the caption
            // tables: 5 for NEW_REPORT_CAPTIONS, 6 for STORED_REPORT_CAPTIONS.
            if (field_is(512, 522) || (rules.page_edit_1xx && field_is(112, 122))) choice = {7, 6, false};
            break;
        case 3:
            choice = {4, 4, false};
            if (module_state.field_code == 212 || (rules.other_module_fields && module_state.field_code == 372))
                choice = {2, 5, false};
            break;
        case 9:
            choice = {9, 3, false};
            if (module_state.mode_word == MODE_EDIT) choice = {2, 5, false};
            break;
        case 11:
            choice = {30, 5, false};
            if (rules.other_module_fields && (field_is(922, 932) || field_is(942, 952))) choice = {14, 7, false};
            break;
        case 38:
        case 39:
            if (!rules.other_module_fields) break;
            choice = {38, 5, false};
            if (module_state.field_code == 312) choice = {39, 6, false};
            break;
        case 40:
            choice = {40, 5, false};
            if (rules.other_module_fields && module_state.field_code == 912) choice = {45, 7, false};
            break;
        case 60:
            choice = {60, 5, false};
            // Layout 14 is also the sign by which key_icon_captions picks the seven stored-expense
            // captions, so changing the number here means changing the test there.
            if (rules.other_module_fields && module_state.field_code == 612) choice = {14, 7, false};
            break;
        case 54:
            choice = {54, 6, false};
            // Fields 712 and 812 take the eight-key layout in every program. Field 612 needs both
            // the build rule and an edition of at least EDITION_PERSONAL, otherwise it keeps
            // layout 54 with six keys.
            if (field_is(712, 812) ||
                (rules.other_module_fields && module_state.field_code == 612 && get_edition() >= EDITION_PERSONAL))
                choice = {55, 8, false};
            break;
        case 5:
            // In transfer mode the list keeps its four big keys but goes without the letter keys.
            choice = {5, 4, module_state.mode_word != MODE_TRANSFER};
            break;
        case 49:
        case 50:
            choice = {caption_set, 5, true};
            break;
        case 22:
            choice = {22, 4, false};
            break;
        default:
            break;
    }
    return choice;
}

int key_icon_captions(int caption_set, TapboxCaption out[TAPBOX_MAX_CAPTIONS]) {
    // Worked out before the switch so that the cases can test the chosen layout instead of
    // repeating the field and edition rules.
    TapboxChoice choice = choose_key_icon_layout(caption_set);
    int count = 0;
    switch (caption_set) {
        case 5:
            return copy_captions(LIST_CAPTIONS, out);
        case 49:
            // All three conditions must hold for "Print"; a forecast_type of 2 or a report_scope
            // of 40 gives the "Transfer" row even in print mode.
            if (module_state.mode_word == MODE_PRINT && module_state.forecast_type != 2 &&
                module_state.report_scope != 40)
                return copy_captions(PICKER_PRINT_CAPTIONS, out);
            return copy_captions(PICKER_TRANSFER_CAPTIONS, out);
        case 50:
            return copy_captions(DELETE_LIST_CAPTIONS, out);
        case 54:
            // With field 612, the build rule on and the personal edition, the layout is 55: the
            // eight stored-day captions are copied and "Transfer" at x 480 then becomes "Expense
            // Types" at the same x.
            count = choice.layout == 55 ? copy_captions(STORED_DAY_CAPTIONS, out) : copy_captions(NEW_DAY_CAPTIONS, out);
            // The personal edition's expense form shows its expense types on F9.
            if (field_is(611, 612)) replace_caption(out, count, "Transfer", "Expense Types", -1);
            return count;
        case 60:
            return choice.layout == 14 ? copy_captions(STORED_EXPENSE_CAPTIONS, out)
                                       : copy_captions(NEW_EXPENSE_CAPTIONS, out);
        case 22:
            return copy_captions(EXPENSE_PRINT_CAPTIONS, out);
        case 1:
            return choice.layout == 7 ? copy_captions(STORED_REPORT_CAPTIONS, out)
                                      : copy_captions(NEW_REPORT_CAPTIONS, out);
        case 7:
            if (choice.layout == 7) {
                count = copy_captions(STORED_REPORT_CAPTIONS, out);
                // The new text is 4 characters longer, 24 pixels at a pitch of 6, so it starts 12
                // pixels further left (428 to 416) to stay centred over its key.
                replace_caption(out, count, "Next Screen", "Previous Screen", 416);
            } else {
                count = copy_captions(NEW_REPORT_CAPTIONS, out);
                replace_caption(out, count, "Next Screen", "Previous Screen", 384);
            }
            return count;
        default:
            // Nothing is written to out here, so callers may read only as many entries as the
            // returned count.
            return 0;
    }
}

void draw_key_icon_captions(int caption_set) {
    TapboxCaption captions[TAPBOX_MAX_CAPTIONS];
    int count = key_icon_captions(caption_set, captions);
    bool list_set = caption_set == 5 || caption_set == 49 || caption_set == 50;
    // Only the list sets lose their captions when the row is switched off; the other sets still
    // show theirs.
    if (!(list_set && module_state.key_icon_switch == KEY_ICONS_OFF)) {
        SavedDrawing saved = begin_drawing();
        use_icon_font(FONT_BIT5X8, list_set ? LIST_CAPTION_FACE : CAPTION_FACE, CAPTION_PITCH,
                      list_set ? LIST_CAPTION_COLOUR : CAPTION_COLOUR, TEXT_NO_BACKGROUND);
        for (int i = 0; i < count; ++i) text_draw(captions[i].x, CAPTION_Y, captions[i].text);
        end_drawing(saved);
    }
    // Runs even when the captions were skipped or the set has none, because later key presses look
    // up the layout and ranges stored here.
    set_key_icon_layout(caption_set);
}

void set_key_icon_layout(int caption_set) {
    TapboxChoice choice = choose_key_icon_layout(caption_set);
    // Has to be stored before the draw at the end, which finds its layout through key_icon_layout.
    module_state.key_icon_layout = choice.layout;
    tapbox_state.key_range_first = 0;
    // Emptied first so that letter keys of the previous screen do not carry over. Band and digit
    // keys get no range here, so the row draw below leaves them out.
    tapbox_state.small_key_first = -1;
    tapbox_state.small_key_last = -2;
    const TapboxLayout* layout = find_tapbox_layout(choice.layout);
    int held = layout == nullptr ? 0 : layout->key_count;
    if (held > TAPBOX_MAX_KEYS) held = TAPBOX_MAX_KEYS;
    // The chosen count is an upper limit: a choice of 6 with a layout holding 5 gives 5, and -1
    // takes all that are held. A layout missing from the table gives 0, which makes key_range_last
    // -1, an empty range.
    int count = choice.key_count < 0 || choice.key_count > held ? held : choice.key_count;
    tapbox_state.key_range_last = count - 1;
    if (choice.small_letters && layout != nullptr && layout->small_keys == SMALL_KEYS_LIST) {
        tapbox_state.small_key_first = 0;
        tapbox_state.small_key_last = 15;
    }
    draw_key_icon_row(1, 3);
}
