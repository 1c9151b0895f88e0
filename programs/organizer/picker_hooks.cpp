// The stand-alone calendar and tickler (TAVRO9, TAVRO10): their fillers of the product picker's
// hook slots. They never list products: every slot is empty.
#include "product_picker.h"

void show_product_summary(int, int, int, int) {}

void take_product_hook(int) {}

void product_transfer_hook() {}

int picker_print_prepare_hook() { return 0; }

void picker_print_hook() {}
