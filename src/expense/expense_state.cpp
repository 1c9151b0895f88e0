// The expense program's words.
#include "expense_state.h"

ExpenseState expense_state{};

void reset_expense_state() { expense_state = ExpenseState{}; }
