// The sales call report (TAVRO7): its fillers of the product picker's hook
// slots. The product transfer that would ask about each product and take
// it into the report's product rows runs only in editions below 200, so
// this build shows the summary box and takes nothing; the transfer's own
// prompt and take routine fill these two slots when that work lands.
#include "product_picker.h"

void show_product_summary(int, int, int, int) { draw_product_information_summary(0); }

void take_product_hook(int) {}

void product_transfer_hook() {}

int picker_print_prepare_hook() { return 0; }

void picker_print_hook() {}
