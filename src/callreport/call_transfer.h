// The contact and product transfers of the call report form (editions
// below 200): the contact transfer copies up to four contacts (name and
// title) of the report's customer from CUSTOMER.TDB into the participant
// rows; the product transfer copies the products picked in the product
// picker into the product rows. Page 1 offers them through two icons,
// TRANSFER CONTACTS at (25, 150) and TRANSFER PRODUCTS at (25, 182); a
// right click switches each between its picture and its key cap (F7, F9),
// kept in the fifth and sixth words of utility_key_caps.
//
// The chosen contacts travel from the transfer screen to the form in list
// slots 12 to 15 (key text = contact name, display text = title).
#pragma once

#include "customer_record.h"
#include "module_state.h"

constexpr int CONTACT_SLOT_FIRST = 12;  // list slots 12..15
constexpr int CONTACT_PLACES = 4;       // participants 1..4
constexpr int CONTACT_MARKS_MAX = 4;    // contacts that can be marked at once
constexpr int PRODUCT_PLACES = 4;       // products 1..4
constexpr int PRODUCT_ENTRY_SIZE = 31;  // 30 characters and the NUL

// transfer_state while the form runs a transfer (set by the icon's click).
constexpr int TRANSFER_STATE_PRODUCTS = 8888;
constexpr int TRANSFER_STATE_CONTACTS = 9999;

// The utility_key_caps words of the two icons.
constexpr int CONTACT_ICON_CAP_WORD = 4;
constexpr int PRODUCT_ICON_CAP_WORD = 5;

// Messages of the icons' clicks.
constexpr int MSG_NOT_PARTICIPANT = 315;  // contacts asked for outside a participant row
constexpr int MSG_NOT_PRODUCT = 316;      // products asked for outside a product row

// The transfers' words (module state of this unit).
struct CallTransferState {
    CustomerRecord customer_record_image;  // the customer read for the screen
    char contact_marks[CUSTOMER_CONTACTS];  // '1' marked, '0' not
    int first_contact_row;                  // participant index 0..3 the contacts start at
    // The picker's products, entry n for the n-th pick (0 the first).
    char product_transfer_table[PRODUCT_PLACES][PRODUCT_ENTRY_SIZE];
    // The transfer screen's balloon open now: its code (0 none) and place.
    int balloon_code, balloon_x, balloon_y;
};
extern CallTransferState call_transfer_state;
void reset_call_transfer_state();

// The transfer screen: the customer's six contacts to mark (at most four).
// F2 leaves the marked contacts in list slots 12 to 15; Esc, and any
// failure to read the customer, leaves those slots empty (back_out_flag 99
// after Esc).
void transfer_contacts();
// The marked contacts, in order, into list slots 12 + first_contact_row
// on, as far as slot 15; the four slots are cleared first.
void hand_over_contacts();

// The product picker's take hook: entry n of product_transfer_table = the
// text of the picked list slot (at most 30 characters).
void take_call_product(int n);
// The product picker's summary hook: the picked product in a box titled
// by product number first, and the question whether to take it; the
// answer goes to answer_word (999 Esc or Exit, 1999 the Tapbox row's Esc,
// 6999 F2, any other key leaves it as it was).
void product_summary_prompt(int first, int second, int third, int fourth);

// The form's side, with the page-1 row in call_report_form_state.form_row:
// the contacts from the current participant row, the products from the
// current product row, then page 1 shown again.
void run_contact_transfer();
void run_product_transfer();

// The icons' left click while a page-1 field is open: message 315 / 316
// (and 364 without PRODUCT.TDB) when the current row takes no such
// transfer, and 0; otherwise the icon drawn pressed, 6 ticks, transfer_state
// set, and 1 (the field ends and the form runs the transfer).
int click_contact_transfer_icon();
int click_product_transfer_icon();

// The transfer that transfer_state names (8888 products, 9999 contacts),
// run by the form after the field that the icon's click ended; and the two
// icons of page 1. Both do nothing from edition 200 on.
void run_call_transfer();
void draw_call_transfer_icons();
