#pragma once
// Bad scene data found by a component is logged as one line naming the
// component's type and object, "Door on 'Door': no Animation on its object",
// so a designer can go straight to it.
#include <string_view>

#include "engine/core/log.h"

namespace engine {

class Component;

void ReportSceneData(const Component& component, std::string_view problem, LogLevel level = LogLevel::Warning);

}  // namespace engine
