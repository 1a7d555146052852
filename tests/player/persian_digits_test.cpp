/*
 * Checks that Western digits become Persian ones while signs, letters and digits already Persian
 * pass through unchanged, for text and for whole numbers.
 */
#include "player/inventory/persian_digits.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(PersianDigitsTest, EveryWesternDigitTurnsPersianAndTheRestStays) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"0", "۰"}, {"7", "۷"}, {"1234567890", "۱۲۳۴۵۶۷۸۹۰"}, {"+30", "+۳۰"}, {"-3", "-۳"}, {"", ""}, {"ab", "ab"},
        {"۵", "۵"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToPersianDigits(c.text), c.shown) << c.text;
    EXPECT_EQ(PersianNumber(42), "۴۲");
    EXPECT_EQ(PersianNumber(-15), "-۱۵");
}

}  // namespace
}  // namespace kestro
