#pragma once
// A component that records the animation events it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/describer_fwd.h"
#include "engine/core/world.h"

namespace engine::testing {

class EventRecorder : public Component {
    KESTRO_COMPONENT(EventRecorder, Component)

public:
    std::vector<std::string> calls;
    std::function<void()> on_step;  // run by Step()

    void Step() {
        calls.push_back("Step");
        if (on_step) on_step();
    }
    void Hit(int amount) { calls.push_back("Hit " + std::to_string(amount)); }
    void Say(std::string text) { calls.push_back("Say " + text); }
};

}  // namespace engine::testing
