#pragma once
// One raw touch as game code sees it in a frame.
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};        // screen pixels, bottom-left origin
    Vector2 delta_position{0.0f};  // movement since the previous frame; zero as it begins
};

}  // namespace engine
