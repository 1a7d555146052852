#pragma once
// Value hashes used as checkpoint and pickup identities. They must stay
// bit-exact across versions: saved games store them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// The float's IEEE-754 bits as a signed int; +0 and -0 give 0, every NaN the bits of +inf.
int32_t HashFloat(float value);
// hx ^ (hy << 2) ^ (hz >> 2), the last shift arithmetic.
int32_t HashPosition(const Vector3& position);
// Two lanes from 5381 over UTF-16 code units in pairs: lane = lane * 33 ^ unit;
// result first + second * 1566083941, all wrapping.
int32_t HashText(std::u16string_view text);
int32_t HashText(std::string_view utf8);

// UTF-8 to UTF-16; invalid bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
