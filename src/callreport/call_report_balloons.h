// The sales call report's own balloon texts and message lines: the form's
// field balloons (the field editor opens the frame at (x, y), these fill
// it) and the lines of message 315.
#pragma once

// Codes of the form's field balloons: page 1 100..103 participant names,
// 104..107 their titles, 108..111 products, 112 business potential; page 2
// 100..102 action item lines, 103..108 meeting summary lines.
constexpr int CALL_BALLOON_FIRST = 100;
constexpr int CALL_MEETING_BALLOON_LAST = 112;
constexpr int CALL_SUMMARY_BALLOON_LAST = 108;

void call_meeting_mouse_help(int code, int x, int y);
void call_summary_mouse_help(int code, int x, int y);

// The contact transfer screen's balloon of contact n (code 200 + n, n 1..6)
// in the frame open at (x, y): left click selects, right click deselects.
void contact_row_mouse_help(int code, int x, int y);

// Message 315: "Not a Participant or Title Field", centred on x + 120.
void not_participant_text(int x, int y);
