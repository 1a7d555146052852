/*
 * Runs the physics registration first, then requests the static types of the agent and obstacle
 * components.
 */
#include "engine/navigation/navigation_registration.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/physics_registration.h"

namespace engine {

void RegisterNavigationTypes() {
    RegisterPhysicsTypes();
    NavMeshAgent::StaticType();
    NavMeshObstacle::StaticType();
}

}  // namespace engine
