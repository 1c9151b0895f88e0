// The field table of TAVPARAM.TDB, in a unit of its own so that a tool
// that only makes or reads the file links nothing else of the shell.
#include "parameters.h"

const FieldDescriptor PARAMETER_FIELDS[PARAMETER_FIELD_COUNT] = {
    {0, 2, PARAMETER_KEY_TYPE, FIELD_INDEXED | FIELD_UNIQUE, "TAVPARAM.TDX"},
    {2, 2, PARAMETER_KEY_TYPE, 0, ""},
    {4, 2, PARAMETER_KEY_TYPE, 0, ""},
    {6, 4, PARAMETER_KEY_TYPE, 0, ""},
    {10, 2, PARAMETER_KEY_TYPE, 0, ""},
    {12, 2, PARAMETER_KEY_TYPE, 0, ""},
    {14, 3, PARAMETER_KEY_TYPE, 0, ""},
};
