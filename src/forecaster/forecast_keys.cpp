// The key grammar of the forecast records (forecast_records.h).
#include <cstdio>
#include <cstring>

#include "forecast_records.h"

namespace {

// Appends text to out at *length; false when out (size bytes) cannot hold
// it and the NUL.
bool append(char* out, size_t size, size_t* length, const char* text) {
    const size_t n = std::strlen(text);
    // The extra 1 is the NUL: with 16 bytes and 10 already used, 5 more characters fit and 6 do
    // not. On false neither out nor *length has changed.
    if (*length + n + 1 > size) return false;
    std::memcpy(out + *length, text, n);
    *length += n;
    out[*length] = '\0';
    return true;
}

bool append_char(char* out, size_t size, size_t* length, char c) {
    const char text[2] = {c, '\0'};
    return append(out, size, length, text);
}

}  // namespace

char forecast_year_letter(int year_index) {
    // Index 1 gives 'a' and 16 gives 'p'. The 0 returned otherwise is never a letter, so
    // build_forecast_key can test it as the failure value.
    if (year_index < 1 || year_index > 16) return 0;
    return static_cast<char>('a' + year_index - 1);
}

int category_key_run(const char* category, char* out, size_t size) {
    if (size == 0) return 0;
    size_t n = 0;
    // n + 1 < size keeps one byte for the NUL. A null category gives an empty run and length 0.
    while (category != nullptr && n < static_cast<size_t>(CATEGORY_RUN_MAX) && n + 1 < size) {
        const unsigned char c = static_cast<unsigned char>(category[n]);
        // The NUL and DEL also fall outside this range, so the run stops at the text's end and can
        // never contain the separator. The unsigned cast keeps bytes from 0x80 up from turning
        // negative.
        if (c < 0x20 || c > 0x7E) break;  // letters, digits, punctuation and blanks
        out[n] = static_cast<char>(c);
        n++;
    }
    out[n] = '\0';
    return static_cast<int>(n);
}

int build_forecast_key(int type, int year_index, const char* name, const char* product, char* out,
                       size_t size) {
    const char letter = forecast_year_letter(year_index);
    if (letter == 0 || out == nullptr || size == 0) return -1;
    if (name == nullptr) name = "";
    if (product == nullptr) product = "";
    out[0] = '\0';
    size_t length = 0;
    bool ok = false;
    switch (type) {
        case FORECAST_TYPE_ACCOUNT:
            // The && chain stops at the first piece that does not fit. "ACME" with year index 3
            // becomes ACME DEL ~ c DEL, length 8.
            ok = append(out, size, &length, name) && append_char(out, size, &length, KEY_DEL) &&
                 append_char(out, size, &length, '~') && append_char(out, size, &length, letter) &&
                 append_char(out, size, &length, KEY_DEL);
            break;
        case FORECAST_TYPE_ACCOUNT_PRODUCT:
            ok = append(out, size, &length, name) && append_char(out, size, &length, KEY_DEL) &&
                 append_char(out, size, &length, letter) && append_char(out, size, &length, KEY_DEL) &&
                 append(out, size, &length, product);
            break;
        case FORECAST_TYPE_PRODUCT:
            ok = append(out, size, &length, product) && append_char(out, size, &length, KEY_DEL) &&
                 append_char(out, size, &length, letter);
            break;
        case FORECAST_TYPE_CATEGORY: {
            char run[CATEGORY_RUN_MAX + 1];
            // For this type the category name arrives in product. Its run is cut to 11 characters,
            // so the key has at most 14.
            category_key_run(product, run, sizeof run);
            ok = append(out, size, &length, run) && append_char(out, size, &length, KEY_DEL) &&
                 append_char(out, size, &length, '~') && append_char(out, size, &length, letter);
            break;
        }
        default:
            break;
    }
    // A failed append may leave the front part of a key in out; it is emptied so that no partial
    // key can be used.
    if (!ok) {
        out[0] = '\0';
        return -1;
    }
    return static_cast<int>(length);
}

int suffixed_forecast_key(const char* key, int suffix, char* out, size_t size) {
    if (key == nullptr || out == nullptr || suffix < KEY_SUFFIX_FIRST || suffix > KEY_SUFFIX_LAST) return -1;
    const size_t n = std::strlen(key);
    if (n + KEY_SUFFIX_LENGTH + 1 > size) return -1;
    // memmove allows out and key to be the same buffer. The suffix then overwrites key's NUL,
    // which is why n was measured first.
    std::memmove(out, key, n);
    out[n] = KEY_DEL;
    std::snprintf(out + n + 1, size - n - 1, "%04d", suffix);
    return static_cast<int>(n + KEY_SUFFIX_LENGTH);
}

bool forecast_key_fits(const char* key, int field_size) {
    // A 78-byte field takes a key of up to 72 characters, a 16-byte field one of up to 10. A null
    // key does not fit.
    return key != nullptr && std::strlen(key) + KEY_SUFFIX_LENGTH + 1 <= static_cast<size_t>(field_size);
}
