// The sales call report (TAVRO7): its fillers of the product picker's hook
// slots. The picker runs only for the product transfer (editions below
// 200): after each pick the transfer asks whether to take the product and
// takes it into its table.
#include "call_transfer.h"
#include "product_picker.h"

void show_product_summary(int first, int second, int third, int fourth) {
    product_summary_prompt(first, second, third, fourth);
}

void take_product_hook(int n) { take_call_product(n); }

void product_transfer_hook() {}

int picker_print_prepare_hook() { return 0; }

void picker_print_hook() {}
