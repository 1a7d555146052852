/*
 * Switches on the first child of its object at the player's entry, then spends the trigger.
 * OnStart only checks the setup; the child is looked up again on entry.
 */
#include "levels/zone_active_object.h"

#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(ZoneActiveObject)

void ZoneActiveObject::Describe(engine::Describer<ZoneActiveObject>&) {}

void ZoneActiveObject::OnStart() {
    RequireTriggerCollider(*this);
    if (GetTransform().ChildCount() == 0) engine::ReportSceneData(*this, "its object has no child to switch on");
}

void ZoneActiveObject::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Without a child this step is skipped, yet the trigger is still spent below.
    if (GetTransform().ChildCount() > 0) GetTransform().GetChild(0)->Object().SetActive(true);
    SwitchOffOwnBoxCollider(*this);
}

}  // namespace kestro
