/*
 * Feeds 1 to the button's action while Held is true, which is decided by the touch the base class
 * follows or by code. Accepts and Keeps tell the base which touches may take the button and which
 * may stay.
 */
#include "engine/input/touch_button.h"

#include "engine/core/describer.h"

namespace engine {

KESTRO_REGISTER(TouchButton)
void TouchButton::Describe(Describer<TouchButton>& d) {
    d.Field("action", &TouchButton::action)
        .Field("directly_pressable", &TouchButton::directly_pressable)
        .Field("sticky", &TouchButton::sticky)
        .Field("dynamic_region", &TouchButton::dynamic_region);
}

void TouchButton::OnStart() { CheckActionName(action); }

void TouchButton::OnDisable() {
    TouchControl::OnDisable();
    // A hold set by code ends here, so the button does not come back pressed when enabled again.
    pressed_by_code_ = false;
}

void TouchButton::AddTo(ActionInputs& inputs) const {
    if (Held()) inputs.Add(action, 1.0f);
}

bool TouchButton::Accepts(Vector2 point, Vector2 screen_size) const {
    return directly_pressable && ScreenRectFor(screen_size).Contains(point);
}

// Turning directly_pressable off drops even a sticky touch at the next FollowTouches.
bool TouchButton::Keeps(Vector2 point, Vector2 screen_size) const {
    return directly_pressable && (sticky || ScreenRectFor(screen_size).Contains(point));
}

}  // namespace engine
