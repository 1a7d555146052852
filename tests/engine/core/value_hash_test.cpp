/*
 * Pins float, position and text hashes to exact 32-bit values, and checks that random ranges keep
 * their bounds and repeat after reseeding. The expected numbers are literal, so a change in
 * shifting, sign handling or text encoding shows up here as a mismatch.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/random.h"
#include "engine/core/value_hash.h"

namespace engine {
namespace {

TEST(ValueHashTest, FloatHashIsTheBitPatternWithZeroAndNaNFolded) {
    EXPECT_EQ(HashFloat(1.0f), 1065353216);
    EXPECT_EQ(HashFloat(-1.0f), -1082130432);
    EXPECT_EQ(HashFloat(0.0f), 0);
    EXPECT_EQ(HashFloat(-0.0f), 0);
    // NaN is folded to 0x7F800000, the bit pattern of positive infinity, so NaN of either sign and
    // infinity share one hash.
    EXPECT_EQ(HashFloat(std::numeric_limits<float>::quiet_NaN()), 2139095040);
    EXPECT_EQ(HashFloat(-std::numeric_limits<float>::quiet_NaN()), 2139095040);
    EXPECT_EQ(HashFloat(std::numeric_limits<float>::infinity()), 2139095040);
}

TEST(ValueHashTest, PositionHashShiftsYLeftAndZRightArithmetically) {
    // 0x3F800000 ^ (0x40000000 << 2 == 0) ^ (0x40400000 >> 2 == 0x10100000)
    EXPECT_EQ(HashPosition({1, 2, 3}), 0x2F900000);
    // z = -2: 0xC0000000 >> 2 keeps the sign: 0xF0000000
    EXPECT_EQ(HashPosition({0, 0, -2}), static_cast<int32_t>(0xF0000000u));
    // The raw bits of -0.0f are 0x80000000, so the zero must be folded before the parts are
    // combined for this to give 0.
    EXPECT_EQ(HashPosition({-0.0f, 0.0f, 0.0f}), 0);
    // y = 1: 0x3F800000 << 2 wraps to 0xFE000000
    EXPECT_EQ(HashPosition({0, 1, 0}), static_cast<int32_t>(0xFE000000u));
}

TEST(ValueHashTest, TextHashRunsTwoLanesOverUtf16Units) {
    struct Case {
        const char* text;
        int32_t hash;
    } cases[] = {
        {"", 371857150},
        {"a", 372029373},
        {"ab", 1093630535},
        {"abc", 1099313834},
        {"Checkpoint_01", 1945438182},
        {"\xD8\xB0\xD8\xAE\xDB\x8C\xD8\xB1\xD9\x87", -1048288160},  // a Persian word
        {"\xC3\xA9", 372029253},                                     // é
        {"\xF0\x9F\x98\x80", 1126268081},                            // a surrogate pair
    };
    for (const auto& c : cases) EXPECT_EQ(HashText(std::string_view(c.text)), c.hash) << c.text;
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);
    // A hex escape runs on while hex digits follow; it ends after A9 here only because 'l' is not
    // one.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("h\xC3\xA9llo")), "h\xC3\xA9llo");
}

TEST(RandomTest, RangesHonourTheirBoundsAndReplayFromASeed) {
    Random::Seed(7);
    std::vector<int> first;
    bool saw_top = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        // The integer upper bound is exclusive, so 2 is the largest value of Range(0, 3); seeing
        // it shows that the top is reachable.
        saw_top |= value == 2;
        if (i < 10) first.push_back(value);
        const float f = Random::Range(0.5f, 1.0f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(saw_top);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    for (int expected : first) {
        EXPECT_EQ(Random::Range(0, 3), expected);
        // The first loop drew one float after each integer, so the replay must do the same to stay
        // at the same place in the sequence.
        Random::Range(0.5f, 1.0f);
    }
}

}  // namespace
}  // namespace engine
