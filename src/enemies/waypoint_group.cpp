/*
 * Builds the route from the object's children at start, and lets callers turn a waypoint back into
 * its index.
 */
#include "enemies/waypoint_group.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/scene_object.h"

namespace kestro {

KESTRO_REGISTER(WaypointGroup)

void WaypointGroup::Describe(engine::Describer<WaypointGroup>& d) {
    d.Field("wayPoints", &WaypointGroup::wayPoints).Field("myTransform", &WaypointGroup::myTransform);
}

void WaypointGroup::OnStart() {
    myTransform = GetTransform();
    // Whatever the list held before is dropped, so the children alone decide the route.
    wayPoints.clear();
    for (engine::Transform* child : GetTransform().Children()) wayPoints.emplace_back(child);
    if (wayPoints.empty()) engine::ReportSceneData(*this, "no waypoints: it has no child objects");
}

int WaypointGroup::IndexOf(const engine::Ref<engine::Transform>& waypoint) const {
    // A null waypoint matches nothing, not even a null entry left by a destroyed child.
    for (size_t i = 0; i < wayPoints.size(); ++i)
        if (waypoint && wayPoints[i] == waypoint) return static_cast<int>(i);
    return -1;
}

}  // namespace kestro
