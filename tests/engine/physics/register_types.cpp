// The physics component types and the test types, known by name before any test runs.
#include "engine/physics/physics_registration.h"
#include "component_scene.h"

namespace {

bool RegisterTypes() {
    engine::RegisterPhysicsTypes();
    engine::test::ContactLog::StaticType();
    engine::test::HitPusher::StaticType();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
