/*
 * Starts an animator on the player's entry and spends the trigger, with an earthquake and a zombie
 * herd as optional extras. OnStart resolves the earthquake component and reports missing
 * references; OnTriggerEnter then uses whatever is there. Each extra needs both its flag and its
 * reference, so clearing the flag turns it off even when the reference is set.
 */
#include "levels/trigger_active_animator.h"

#include "engine/animation/animator.h"
#include "engine/core/describer.h"
#include "engine/core/scene_data_report.h"
#include "engine/physics/collider.h"
#include "levels/earth_quack_trigger.h"
#include "levels/player_contact.h"

namespace kestro {

KESTRO_REGISTER(TriggerActiveAnimator)

void TriggerActiveAnimator::Describe(engine::Describer<TriggerActiveAnimator>& d) {
    d.Field("_animator", &TriggerActiveAnimator::_animator)
        .Field("hasEarthQuack", &TriggerActiveAnimator::hasEarthQuack)
        .Field("_earthQuackTrigger", &TriggerActiveAnimator::_earthQuackTrigger)
        .Field("hasZombieHerd", &TriggerActiveAnimator::hasZombieHerd)
        .Field("zombieHerd", &TriggerActiveAnimator::zombieHerd);
}

void TriggerActiveAnimator::OnStart() {
    RequireTriggerCollider(*this);
    if (!_animator) engine::ReportSceneData(*this, "_animator is empty");
    if (hasEarthQuack) {
        // Looked up only with the flag set, and the result replaces any value from the scene, even
        // when nothing is found.
        _earthQuackTrigger = GetComponent<EarthQuackTrigger>();
        if (!_earthQuackTrigger)
            engine::ReportSceneData(*this, "hasEarthQuack is set but no EarthQuackTrigger is on its object");
    }
    if (hasZombieHerd && !zombieHerd) engine::ReportSceneData(*this, "hasZombieHerd is set but zombieHerd is empty");
}

void TriggerActiveAnimator::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (_animator) _animator->SetEnabled(true);
    // Only this object's box collider goes off, so the earthquake component on the same object can
    // still be enabled below.
    SwitchOffOwnBoxCollider(*this);
    if (hasEarthQuack && _earthQuackTrigger) _earthQuackTrigger->SetEnabled(true);
    if (hasZombieHerd && zombieHerd) zombieHerd->SetActive(true);
}

}  // namespace kestro
