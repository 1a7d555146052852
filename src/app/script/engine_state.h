#pragma once
// Engine state a session may read but not write, named ":engine.<name>":
// time_scale, listener_volume, mixer_snapshot, quality_level, resolution,
// ambient_light and screen_filters.
#include <string>
#include <string_view>

#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace app {

bool IsEngineStateName(std::string_view name);
// "time_scale, listener_volume, ...", for messages.
std::string EngineStateNames();
// Throws ScriptFailure when the run lacks the service that holds it.
engine::Json ReadEngineState(const engine::World& world, std::string_view name);

}  // namespace app
