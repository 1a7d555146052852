#pragma once
// What every source adds to the actions in one frame, before merging: a sum of
// values and whether anything touched the action at all.
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/input/action_list.h"

namespace engine {

class ActionInputs {
public:
    explicit ActionInputs(const ActionList& actions)
        : actions_(actions), sums_(actions.Size(), 0.0f), touched_(actions.Size(), 0) {}

    void Add(int action, float value) {
        sums_[action] += value;
        if (value != 0.0f) touched_[action] = 1;
    }
    // By name; a name the game has no action for adds nothing.
    void Add(std::string_view action, float value) {
        if (auto index = actions_.Find(action)) Add(*index, value);
    }
    float Sum(int action) const { return sums_[action]; }
    bool Touched(int action) const { return touched_[action] != 0; }
    void Clear() {
        std::fill(sums_.begin(), sums_.end(), 0.0f);
        std::fill(touched_.begin(), touched_.end(), 0);
    }

private:
    const ActionList& actions_;
    std::vector<float> sums_;
    std::vector<char> touched_;
};

}  // namespace engine
