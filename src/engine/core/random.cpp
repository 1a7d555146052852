/*
 * Draws every number from one mt19937 with a fixed starting seed, so a run that never calls Seed
 * repeats the same sequence.
 */
#include "engine/core/random.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(12345u);
    return generator;
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // Widened to 64 bits because the difference can exceed int: -2000000000 to 2000000000 spans
    // 4000000000.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(max_exclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Generator()() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    return static_cast<float>(Generator()() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max_inclusive) { return min + (max_inclusive - min) * Value(); }

}  // namespace engine
