#pragma once
// A world with an input service, stepped at 60 frames per second.
#include <memory>

#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "support/test_input_actions.h"

namespace engine {

struct InputTestWorld {
    World world;
    InputService& input = world.AddService(std::make_unique<InputService>(world, testing_input::kTable));

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world.Step(1.0f / 60.0f);
    }
};

}  // namespace engine
