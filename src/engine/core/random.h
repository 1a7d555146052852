#pragma once
// The run's random source: seedable, so sessions and tests replay exactly.
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // An int in [min, max); min when the range is empty.
    static int Range(int min, int max_exclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max_inclusive);
    static float Value();  // [0, 1]
    template <class T>
    static const T& Pick(const std::vector<T>& items) {
        if (items.empty()) throw std::out_of_range("cannot pick from an empty list");
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }
    static std::mt19937& Generator();
};

}  // namespace engine
