// The copies prompt of multi-copy printing.
#pragma once

// Returns the number typed (an empty or non-digit field is 0 copies);
// field code 2222, mode_word 10 (print) afterwards; the screen under the
// box is put back.
int ask_copies();
