#pragma once
// Reading and restoring the positions of a list of movable controls; entry i of
// a layout belongs to control i. The game keeps the list and stores the layout.
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/touch_control.h"

namespace engine {

std::vector<Vector2> ReadTouchLayout(std::span<TouchControl* const> controls);
// Places every control at its saved anchored position; extra positions are
// ignored. Throws std::invalid_argument, moving nothing, when a control is
// missing or the layout has fewer positions than there are controls.
void RestoreTouchLayout(std::span<TouchControl* const> controls, std::span<const Vector2> positions);

}  // namespace engine
