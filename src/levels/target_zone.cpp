/*
 * Destroys the parent of its object on contact, with no test for who entered.
 */
#include "levels/target_zone.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/world.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(TargetZone)

void TargetZone::Describe(engine::Describer<TargetZone>&) {}

void TargetZone::OnStart() {
    RequireTriggerCollider(*this);
    if (GetTransform().Parent() == nullptr) engine::ReportSceneData(*this, "its object has no parent to destroy");
}

void TargetZone::OnTriggerEnter(engine::Collider&) {
    // The parent is read at contact, so after a reparenting the current one goes; a zone at the
    // root does nothing.
    if (engine::Transform* parent = GetTransform().Parent()) engine::Destroy(&parent->Object());
}

}  // namespace kestro
