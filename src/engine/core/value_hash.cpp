/*
 * Turns floats, positions and text into 32-bit hashes and converts text between UTF-8 and UTF-16.
 * A position hashes each coordinate through the float hash, and UTF-8 text is converted first, so
 * both text overloads work on the same code units. The functions share no state, and the unsigned
 * arithmetic wraps on overflow.
 */
#include "engine/core/value_hash.h"

#include <bit>
#include <cmath>
#include <limits>

namespace engine {
namespace {

int32_t Wrap(uint32_t value) { return std::bit_cast<int32_t>(value); }

}  // namespace

int32_t HashFloat(float value) {
    // Also true for -0, whose sign bit would otherwise give it a different hash from +0.
    if (value == 0.0f) return 0;
    if (std::isnan(value)) return std::bit_cast<int32_t>(std::numeric_limits<float>::infinity());
    return std::bit_cast<int32_t>(value);
}

int32_t HashPosition(const Vector3& position) {
    const int32_t hx = HashFloat(position.x);
    const int32_t hy = HashFloat(position.y);
    const int32_t hz = HashFloat(position.z);
    // Without the unequal shifts, swapping two coordinates would not change the result. For (1, 1,
    // 1) each part is 0x3F800000, giving 0x3F800000 ^ 0xFE000000 ^ 0x0FE00000 = 0xCE600000.
    const uint32_t shifted_y = static_cast<uint32_t>(hy) << 2;
    return hx ^ Wrap(shifted_y) ^ (hz >> 2);
}

int32_t HashText(std::u16string_view text) {
    uint32_t first = 5381;
    uint32_t second = 5381;
    for (size_t i = 0; i < text.size(); i += 2) {
        first = (first * 33u) ^ static_cast<uint32_t>(text[i]);
        // With an odd length the last unit feeds only the first lane.
        if (i + 1 < text.size()) second = (second * 33u) ^ static_cast<uint32_t>(text[i + 1]);
    }
    return Wrap(first + second * 1566083941u);
}

int32_t HashText(std::string_view utf8) { return HashText(Utf8ToUtf16(utf8)); }

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a byte yields at most one unit, and four bytes yield two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead >> 5) == 0x6) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead >> 4) == 0xE) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead >> 3) == 0x1E) {
            length = 4;
            code = lead & 0x07u;
        } else {
            length = 0;
        }
        bool valid = length > 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next >> 6) != 0x2) valid = false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(u'\uFFFD');
            // Skips only the lead byte, so the next one is tried as a lead itself: C3 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    for (size_t i = 0; i < utf16.size(); ++i) {
        uint32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // Reverses the split above: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written as F0 9F 98 80.
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
