// The utility buttons: captioned 80 x 28 buttons (90 wide for the IMPORT
// and CHANGE MOUSE captions) chosen by a number. The tens and hundreds
// choose the caption, the units the look; number + 5 is a button's pressed
// look. In use: 25 / 30 import events, 50 / 55 set area code, 100 / 105
// and 200 / 205 the call report's transfers, 400 / 405 the day screens'
// event transfer.
#pragma once

constexpr int UTILITY_BUTTON_TRANSFER_EVENTS = 400;
constexpr int UTILITY_BUTTON_PRESSED = 5;  // added to a number: its pressed look

// The utility button `number` with its top left corner at (x, y).
void draw_utility_icon(int number, int x, int y);
