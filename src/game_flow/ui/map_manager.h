#pragma once
// The level's map view, on the object tagged "MapCamera". Only what the hub reads so far.
#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"

namespace kestro {

class MapManager : public engine::Component {
    KESTRO_COMPONENT(MapManager, engine::Component)

public:
    void SwitchToMap(bool /*visible*/) {}
};

}  // namespace kestro
