/*
 * Rewrites ASCII digits as two-byte UTF-8 sequences and copies other bytes unchanged, so
 * multi-byte text passes through whole.
 */
#include "player/inventory/persian_digits.h"

namespace kestro {

std::string ToPersianDigits(std::string_view text) {
    std::string shown;
    // A digit doubles in size, so this is the upper bound.
    shown.reserve(text.size() * 2);
    for (const char c : text) {
        if (c < '0' || c > '9') {
            shown += c;
            continue;
        }
        // U+06F0 + d is 0xDB 0xB0+d in UTF-8.
        shown += static_cast<char>(0xDB);
        shown += static_cast<char>(0xB0 + (c - '0'));
    }
    return shown;
}

std::string PersianNumber(int value) { return ToPersianDigits(std::to_string(value)); }

}  // namespace kestro
