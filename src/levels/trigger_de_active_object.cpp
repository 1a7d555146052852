/*
 * Switches one object off at the player's entry. The trigger stays live and nothing here switches
 * the object back on, so a later entry matters only if something else has done so.
 */
#include "levels/trigger_de_active_object.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(TriggerDeActiveObject)

void TriggerDeActiveObject::Describe(engine::Describer<TriggerDeActiveObject>& d) {
    d.Field("_gameObject", &TriggerDeActiveObject::_gameObject);
}

void TriggerDeActiveObject::OnStart() {
    RequireTriggerCollider(*this);
    if (!_gameObject) engine::ReportSceneData(*this, "_gameObject is empty");
}

void TriggerDeActiveObject::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other) && _gameObject) _gameObject->SetActive(false);
}

}  // namespace kestro
