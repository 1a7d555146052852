/*
 * Links the character component to the physics service. Move and Teleport forward to the service
 * only while the component is active, and the service, as a friend, can write the state the
 * getters return. The capsule is built from the fields and the transform's scale.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/describer.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_service.h"

namespace engine {

KESTRO_REGISTER(CharacterController)

void CharacterController::Describe(Describer<CharacterController>& d) {
    d.Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("center", &CharacterController::center)
        .Field("step_offset", &CharacterController::step_offset)
        .Field("slope_limit", &CharacterController::slope_limit)
        .Field("skin_width", &CharacterController::skin_width);
}

uint32_t CharacterController::Move(const Vector3& displacement) {
    PhysicsService* service = PhysicsService::Find();
    if (service == nullptr || !IsActiveAndEnabled()) return kCollisionNone;
    return service->MoveCharacter(*this, displacement);
}

// An inactive controller still moves its transform and drops its velocity; only the placing in the
// physics world is skipped.
void CharacterController::Teleport(const Vector3& position) {
    GetTransform().SetPosition(position);
    velocity_ = Vector3(0.0f);
    if (PhysicsService* service = PhysicsService::Find(); service != nullptr && IsActiveAndEnabled())
        service->PlaceCharacter(*this);
}

float CharacterController::ScaledRadius() const {
    const Vector3 scale = glm::abs(GetTransform().LossyScale());
    // The wider horizontal axis wins, as a capsule is round: radius 0.5 at scale (2, 1, 3) gives
    // 1.5.
    return radius * std::max(scale.x, scale.z);
}

float CharacterController::ScaledHeight() const {
    // Never below the diameter, the least height CreateCharacter accepts.
    return std::max(height * std::abs(GetTransform().LossyScale().y), 2.0f * ScaledRadius());
}

ColliderShape CharacterController::BuildShape() const {
    return ColliderShape::Capsule(ScaledRadius(), ScaledHeight());
}

uint64_t CharacterController::ShapeKey() const {
    const Vector3 scale = GetTransform().LossyScale();
    return HashShapeValues({height, radius, center.x, center.y, center.z, step_offset, slope_limit, skin_width,
                            scale.x, scale.y, scale.z});
}

}  // namespace engine
