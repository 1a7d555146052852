#pragma once
// The screen size of a headless run, which a new game's record takes on.
#include "engine/core/math.h"

namespace kestro::testing {

inline const engine::Vector2 kHeadlessScreen{1280.0f, 720.0f};

}  // namespace kestro::testing
