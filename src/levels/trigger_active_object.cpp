/*
 * Hands a list of objects to the GameManager for activation when the player enters, and can flip
 * the same list on a call by name. OnStart only reports empty entries and leaves them in place.
 */
#include "levels/trigger_active_object.h"

#include <string>

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "game_flow/game_manager.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(TriggerActiveObject)

void TriggerActiveObject::Describe(engine::Describer<TriggerActiveObject>& d) {
    d.Field("objectsToActivate", &TriggerActiveObject::objectsToActivate)
        .Field("activationDelay", &TriggerActiveObject::activationDelay)
        .Method("ToggleObjects", &TriggerActiveObject::ToggleObjects);
}

void TriggerActiveObject::OnStart() {
    RequireTriggerCollider(*this);
    // Reports the index of each gap: with three entries and the middle one empty, the message
    // names objectsToActivate[1].
    for (size_t i = 0; i < objectsToActivate.size(); ++i)
        if (!objectsToActivate[i])
            engine::ReportSceneData(*this, "objectsToActivate[" + std::to_string(i) + "] is empty");
}

void TriggerActiveObject::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // The hub does the switching, so without one an entry does nothing.
    if (GameManager* hub = GameManager::instance()) hub->ActivateObjects(objectsToActivate, activationDelay);
}

void TriggerActiveObject::ToggleObjects() {
    // Objects flip independently: on, off, on becomes off, on, off, and a second call restores the
    // first state.
    for (const auto& object : objectsToActivate)
        if (object) object->SetActive(!object->ActiveSelf());
}

}  // namespace kestro
