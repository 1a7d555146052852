/*
 * Hands the cylinder to the world's NavigationService on enable and takes it back on disable
 * through the service that accepted it.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/describer.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_service.h"

namespace engine {

KESTRO_REGISTER(NavMeshObstacle)

void NavMeshObstacle::Describe(Describer<NavMeshObstacle>& d) {
    d.Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("center", &NavMeshObstacle::center);
}

// Half the height is taken off along world y, so a tilted object still gives an upright cylinder:
// centre y 1 and height 2 give base y 0.
Vector3 NavMeshObstacle::BasePosition() const {
    return GetTransform().TransformPoint(center) - Vector3(0.0f, height * 0.5f, 0.0f);
}

void NavMeshObstacle::OnEnable() {
    if (NavigationService* service = NavigationService::Find()) service->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (service_ != nullptr) service_->RemoveObstacle(*this);
}

}  // namespace engine
