/*
 * Turns the followed touch into a pair of axis values. The base class calls OnTouchMoved as a
 * touch is taken and as it moves, and AddTo hands the stored value on; losing the touch sets it
 * back to zero.
 */
#include "engine/input/touch_stick.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(TouchStick)
void TouchStick::Describe(Describer<TouchStick>& d) {
    d.Field("action_x", &TouchStick::action_x).Field("action_y", &TouchStick::action_y).Field("radius", &TouchStick::radius);
}

void TouchStick::OnStart() {
    CheckActionName(action_x);
    CheckActionName(action_y);
}

void TouchStick::AddTo(ActionInputs& inputs) const {
    inputs.Add(action_x, value_.x);
    inputs.Add(action_y, value_.y);
}

bool TouchStick::Accepts(Vector2 point, Vector2 screen_size) const {
    const float reach = ScreenRadius(screen_size);
    // Refusing a zero reach keeps a new touch from being divided by it in OnTouchMoved.
    return reach > 0.0f && glm::length(point - ScreenRectFor(screen_size).Center()) <= reach;
}

void TouchStick::OnTouchMoved(Vector2 point, Vector2 screen_size) {
    const float reach = ScreenRadius(screen_size);
    const Vector2 offset = (point - ScreenRectFor(screen_size).Center()) / reach;
    const float length = glm::length(offset);
    // With a reach of 150, a finger 75 pixels right gives (0.5, 0), and one 300 pixels right is
    // cut from (2, 0) to (1, 0), keeping its direction.
    value_ = length > 1.0f ? offset / length : offset;
}

}  // namespace engine
