// The command-line slot readers.
#include "command_line.h"

#include <cstring>

#include "module_state.h"

// Every reader of a slot here fetches through this function, so the range check on slot and the
// null checks sit in one place and the readers work on a text that is never null. Numbers then go
// through decimal_text_number, while restore_travel_blanks works apart from the slots, on a buffer
// the caller already holds.
const char* command_line_text(int argc, const char* const* argv, int slot) {
    if (argv == nullptr || slot < 0 || slot >= argc) return "";
    const char* text = argv[slot];
    return text != nullptr ? text : "";
}

int decimal_text_number(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') p++;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        p++;
    }
    long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        if (value > 32768) value = 32768;  // held; more digits cannot bring it back
        p++;
    }
    if (negative) value = -value;
    // The digits are held at 32768, one above the positive end, so that -32768 stays reachable:
    // "40000" arrives as 32768 and becomes 32767 here, "-40000" becomes -32768.
    if (value > 32767) value = 32767;
    return static_cast<int>(value);
}

int command_line_number(int argc, const char* const* argv, int slot) {
    return decimal_text_number(command_line_text(argc, argv, slot));
}

bool command_line_equals(int argc, const char* const* argv, int slot, const char* text) {
    return text != nullptr && std::strcmp(command_line_text(argc, argv, slot), text) == 0;
}

void command_line_copy(int argc, const char* const* argv, int slot, char* dest, size_t size) {
    // With size 0 the size - 1 below would wrap to a huge length.
    if (dest == nullptr || size == 0) return;
    const char* text = command_line_text(argc, argv, slot);
    size_t length = std::strlen(text);
    if (length > size - 1) length = size - 1;
    std::memcpy(dest, text, length);
    dest[length] = '\0';
}

void restore_travel_blanks(char* text, size_t limit) {
    if (text == nullptr) return;
    // The limit is tested before the character, so text[limit] is not read.
    for (size_t i = 0; i < limit && text[i] != '\0'; i++)
        if (text[i] == 31) text[i] = ' ';
}

int command_line_list_slot(int argc, const char* const* argv, int slot) {
    int number = command_line_number(argc, argv, slot);
    return number >= 1 && number <= LIST_SLOTS ? number - 1 : 0;
}
