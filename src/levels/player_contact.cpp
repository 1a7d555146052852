#include "levels/player_contact.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace kestro {

bool IsPlayer(const engine::Collider& other) { return other.Object().CompareTag("Player"); }

void SwitchOffOwnBoxCollider(const engine::Component& trigger) {
    if (auto box = trigger.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void ReportSceneData(const engine::Component& component, std::string_view problem) {
    engine::Log::Warning(component.Type().name + " on '" + component.Object().Name() + "': " + std::string(problem));
}

void RequireTriggerCollider(const engine::Component& trigger) {
    for (const auto& collider : trigger.Object().GetComponents<engine::Collider>())
        if (collider->is_trigger) return;
    ReportSceneData(trigger, "no trigger collider on its object, so nothing can enter it");
}

}  // namespace kestro
