/*
 * Implements the player test, the switch-off and the start check that the level triggers call.
 */
#include "levels/player_contact.h"

#include "engine/core/scene_data_report.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace kestro {

bool IsPlayer(const engine::Collider& other) { return other.Object().CompareTag("Player"); }

void SwitchOffOwnBoxCollider(const engine::Component& trigger) {
    // Acts on a box collider alone; with another shape nothing is switched off.
    if (auto box = trigger.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void RequireTriggerCollider(const engine::Component& trigger) {
    // One trigger collider of any shape is enough; solid colliders do not count.
    for (const auto& collider : trigger.Object().GetComponents<engine::Collider>())
        if (collider->is_trigger) return;
    engine::ReportSceneData(trigger, "no trigger collider on its object, so nothing can enter it");
}

}  // namespace kestro
