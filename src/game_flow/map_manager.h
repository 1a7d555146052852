#pragma once
// The level's map view, on the object tagged "MapCamera"; filled in by the map issue.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class MapManager : public engine::Component {
    KESTRO_COMPONENT(MapManager, engine::Component)
};

}  // namespace kestro
