#pragma once
// Saved anchored positions of the movable touch buttons; element i belongs to the
// hub's HUDCustmaizable[i].
#include <vector>

#include "engine/core/describer.h"
#include "engine/core/math.h"

namespace kestro {

struct ControllerData {
    std::vector<engine::Vector2> posButtons;

    static void Describe(engine::Describer<ControllerData>& d) { d.Field("posButtons", &ControllerData::posButtons); }
};

}  // namespace kestro
