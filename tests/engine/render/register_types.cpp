// The render and physics component types, known by name before any test runs.
#include "engine/physics/physics_registration.h"
#include "engine/render/render_registration.h"

namespace {

bool RegisterTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterTypes();

}  // namespace
