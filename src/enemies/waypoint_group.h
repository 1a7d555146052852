#pragma once
// A patrol route: the group's children are its waypoints, in child order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/describer_fwd.h"
#include "engine/core/transform.h"

namespace kestro {

class WaypointGroup : public engine::Component {
    KESTRO_COMPONENT(WaypointGroup, engine::Component)

public:
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    engine::Ref<engine::Transform> myTransform;

    void OnStart() override;

    // 0-based; -1 when the waypoint is not on the route.
    int IndexOf(const engine::Ref<engine::Transform>& waypoint) const;
};

}  // namespace kestro
