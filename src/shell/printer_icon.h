// The printer icon: drawn in the top icon row and in the printer boxes, so
// it lives with the printer boxes and the screen toolkit's icons take it
// from here.
#pragma once

constexpr int PRINTER_ICON_PRESSED = 10;  // besides 5 available and 3 not available (printer.h)
constexpr int PRINTER_PAPER_RISE = 13;    // the printer's paper stands this far above its y

// Style 5 available, 3 not available, 10 pressed; the paper rises 13 above y.
void draw_printer_icon(int style, int x, int y);
