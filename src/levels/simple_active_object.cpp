/*
 * Switches one object on at the player's entry. Nothing here switches it off or disables the
 * trigger, so if something else turns the object off, the next entry brings it back.
 */
#include "levels/simple_active_object.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(SimpleActiveObject)

void SimpleActiveObject::Describe(engine::Describer<SimpleActiveObject>& d) {
    d.Field("activeGameObject", &SimpleActiveObject::activeGameObject);
}

void SimpleActiveObject::OnStart() {
    RequireTriggerCollider(*this);
    if (!activeGameObject) engine::ReportSceneData(*this, "activeGameObject is empty");
}

void SimpleActiveObject::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other) && activeGameObject) activeGameObject->SetActive(true);
}

}  // namespace kestro
