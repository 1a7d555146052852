#pragma once
// Inventory counters and the pickup alert show Persian digits; the carried-weapon
// and scrap labels keep Western ones (std::to_string).
#include <string>
#include <string_view>

namespace kestro {

// Every Western digit of the text becomes its Persian form (U+06F0..U+06F9, UTF-8); the rest stays.
std::string ToPersianDigits(std::string_view text);
std::string PersianNumber(int value);

}  // namespace kestro
