// The Icon Help page, the last page of the help viewer: the icons of the
// top icon row (and the screen's own utility button) with what they do;
// a left click plays an icon's pressed look, a right click on an icon
// marked "[R]" swaps its picture for the key cap of its hot key.
#pragma once

// The window's top and bottom rows for the current field_code.
void icon_help_window(int* top, int* bottom);
// Draws the page into the "Icon Help" window (the pointer hidden, shown
// once the page is drawn) and runs its loop; returns
// the key that ended it (0 for a right click that ended it).
int show_icon_help();
