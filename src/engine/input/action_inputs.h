#pragma once
// What every source adds to the actions in one frame, before merging: a sum of
// values and whether anything touched the action at all.
#include <algorithm>
#include <vector>

#include "engine/input/actions.h"

namespace engine {

class ActionInputs {
public:
    ActionInputs() : sums_(InputActions().size(), 0.0f), touched_(InputActions().size(), 0) {}

    void Add(int action, float value) {
        sums_[action] += value;
        if (value != 0.0f) touched_[action] = 1;
    }
    float Sum(int action) const { return sums_[action]; }
    bool Touched(int action) const { return touched_[action] != 0; }
    void Clear() {
        std::fill(sums_.begin(), sums_.end(), 0.0f);
        std::fill(touched_.begin(), touched_.end(), 0);
    }

private:
    std::vector<float> sums_;
    std::vector<char> touched_;
};

}  // namespace engine
