// The edition number, fixed at build time (the CMake setting TAVRO_EDITION,
// 200 unless set): below 500 the sales edition's file names and wording,
// from 500 on the personal edition's; below 200 and from 500 to 599 some
// routines offer extra features.
#pragma once

#ifndef TAVRO_EDITION
#define TAVRO_EDITION 200
#endif

constexpr int EDITION = TAVRO_EDITION;
constexpr int EDITION_PERSONAL = 500;

int get_edition();

// The sales call report's contact and product transfers (their icons,
// keys, clicks, balloons and help) are offered below edition 200.
constexpr int EDITION_CALL_TRANSFERS_BELOW = 200;
inline bool call_report_transfers_offered() { return get_edition() < EDITION_CALL_TRANSFERS_BELOW; }
