#pragma once
// How a clip's play head wraps, and which clock drives an animated component.
#include "engine/core/enum_names.h"

namespace engine {

// Default defers to the clip player's own wrap mode.
enum class WrapMode { Default, Once, Loop, PingPong, Clamp };
template <>
struct EnumNames<WrapMode> {
    static constexpr std::string_view kNames[] = {"Default", "Once", "Loop", "PingPong", "Clamp"};
};

// Scaled: game time (stops at time scale 0). Unscaled: real time (pause menus).
enum class AnimationUpdateMode { Scaled, Unscaled };
template <>
struct EnumNames<AnimationUpdateMode> {
    static constexpr std::string_view kNames[] = {"Scaled", "Unscaled"};
};

// Where in the clip (0..length seconds) a play head at `time` samples its curves.
double ClipSeconds(double time, WrapMode wrap, double length);

}  // namespace engine
